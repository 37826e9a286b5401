// lorvane-cli's run as a user makes it: the same bytes as the window's run,
// the profiles and their readings, the list read a word per line, and the
// failures of a run.
#include "Cli.h"

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "ConvertList.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// The window's run on the same list with the same separator.
std::string WindowOutput(const TempFolder& folder, const std::u16string& sep) {
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "window.dic");
  window.confirm = sep;
  RunState state;
  ConvertList(window, state);
  return ReadBytes(folder / "window.dic");
}

struct SameBytesCase {
  const char* why;
  std::string list;
  std::vector<std::u16string> sepArgs;
  std::u16string sep;  // the window's dialog's answer
};

class CliSameBytes : public testing::TestWithParam<SameBytesCase> {};

TEST_P(CliSameBytes, AsTheWindow) {
  const SameBytesCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "list.txt", c.list);
  std::vector<std::u16string> args = c.sepArgs;
  args.push_back(U16(folder / "list.txt"));
  args.push_back(U16(folder / "cli.dic"));
  const Result r = Cli(folder, args);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "cli.dic"), WindowOutput(folder, c.sep));
}

const std::string zg = kZhongGuo, cy = kCiYu;

INSTANTIATE_TEST_SUITE_P(
    Separators, CliSameBytes,
    testing::Values(SameBytesCase{"EnterFinalBreak", zg + "\r\n" + cy + "\r\n", {u"-s", u"Enter"}, u"\r\n"},
                    SameBytesCase{"Enter", zg + "\r\n" + cy, {u"-s", u"enter"}, u"\r\n"},
                    SameBytesCase{"Space", zg + " " + cy + "  a", {u"-s", u"space"}, u" "},
                    SameBytesCase{"TabJoined", zg + "\t" + cy, {u"--separator=tab"}, u"\t"},
                    SameBytesCase{"Cr", zg + "\r" + cy + "\n", {u"-s", u"cr"}, u"\r"},
                    SameBytesCase{"Lf", zg + "\n" + cy + "\r\n", {u"-s", u"lf"}, u"\n"},
                    SameBytesCase{"TextOfOwn", zg + "<br>" + cy + "<BR>", {u"-s", u"<Br>"}, u"<Br>"},
                    SameBytesCase{"UserSeparatorNamed", zg + "space" + cy, {u"--user-separator", u"SPACE"}, u"SPACE"},
                    SameBytesCase{"UserSeparatorEmpty", zg + "\r\n" + cy, {u"-u", u""}, u""},
                    SameBytesCase{"NoSyllable", "abc\xD6", {u"-s", u"CRLF"}, u"\r\n"},
                    SameBytesCase{"LfUpper", zg + "\n" + cy, {u"-s", u"LF"}, u"\n"},
                    SameBytesCase{"Escapes", zg + "\r\n" + cy, {u"-s", u"\\r\\n"}, u"\r\n"},
                    SameBytesCase{"UserSeparatorLiteral", zg + "\\n" + cy + "\n", {u"-u", u"\\n"}, u"\\n"}),
    WhyName());

// The UTF-8 profiles from a GBK list: every word whole, in UTF-8 with LF;
// the words without a syllable left out and named.
TEST(Cli, RimeAndFcitx5Profiles) {
  TempFolder folder;
  // 中国, 翀曌 (no engine knows it alone), 略 (lue), 龘 (rare), a word with
  // a character outside GBK (in UTF-8 below), and one with a letter.
  const std::string list = Utf16ToUtf8(u"中国\n翀曌\n略\n龘\n中\U00020000\nab\n");
  WriteBytes(folder / "list.txt", list);
  Result r = Cli(folder, {u"-p", u"fcitx5", u"-s", u"lf", U16(folder / "list.txt"), U16(folder / "words.txt")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "words.txt"), Utf16ToUtf8(u"中国 zhong'guo 0\n翀曌 chong'zhao 0\n略 lve 0\n龘 da 0\n"));
  EXPECT_NE(r.err.find(u"共 7 个词，写入 4 行。"), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"2 个词含有没有拼音的字符，未写入：第 5、6 个词。"), std::u16string::npos)
      << Utf16ToUtf8(r.err);

  r = Cli(folder, {u"--profile=rime", u"-s", u"lf", U16(folder / "list.txt"), U16(folder / "my_words.dict.yaml")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string rime = ReadBytes(folder / "my_words.dict.yaml");
  EXPECT_EQ(rime.rfind("# Rime dictionary\n", 0), 0u) << rime;
  EXPECT_NE(rime.find("\n---\nname: \"my_words\"\nversion: \""), std::string::npos) << rime;
  const size_t end = rime.find("\nsort: by_weight\n...\n");
  ASSERT_NE(end, std::string::npos) << rime;
  EXPECT_EQ(rime.substr(end), Utf16ToUtf8(u"\nsort: by_weight\n...\n\n中国\tzhong guo\t1\n翀曌\tchong zhao\t1\n"
                                          u"略\tlve\t1\n龘\tda\t1\n"));
  EXPECT_EQ(r.err.find(u"注意"), std::u16string::npos) << Utf16ToUtf8(r.err);

  // A name Rime would not find is pointed out; standard output works too.
  r = Cli(folder, {u"-p", u"rime", u"-s", u"enter", u"-", U16(folder / "words.yaml")}, kZhongGuo + "\r\n" + kCiYu);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(ReadBytes(folder / "words.yaml").find("\nname: \"words\"\n"), std::string::npos);
  EXPECT_NE(r.err.find(u"Rime 只读取名为 words.dict.yaml 的词典文件"), std::u16string::npos) << Utf16ToUtf8(r.err);
  // Nor twice the suffix for a name that nearly has it.
  r = Cli(folder, {u"-p", u"rime", u"-s", u"enter", u"-", U16(folder / "my.words.dict.yml")}, kZhongGuo);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"Rime 只读取名为 my.words.dict.yaml 的词典文件（词典名 my.words）"), std::u16string::npos)
      << Utf16ToUtf8(r.err);
  r = Cli(folder, {u"-p", u"fcitx5", u"-s", u"enter", u"-", u"-"}, kZhongGuo + "\r\n" + kCiYu);
  EXPECT_EQ(r.out, Utf16ToUtf8(u"中国 zhong'guo 0\n词语 ci'yu 0\n"));
}

// A run that fails: status 1, the reason on standard error, nothing out.
struct FailureCase {
  const char* why;
  std::vector<std::u16string> args;
  std::string stdinBytes;
  std::u16string message;
};

// "@name" to the path of name in the folder ("@" alone: the folder), in an
// argument or at a message's end.
std::u16string InFolder(const TempFolder& folder, const std::u16string& text) {
  const size_t at = text.find(u'@');
  if (at == std::u16string::npos) return text;
  const std::u16string name = text.substr(at + 1);
  return text.substr(0, at) + (name.empty() ? U16(folder.path()) : U16(folder / Utf16ToUtf8(name)));
}

class CliFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CliFailure, GoesToStandardErrorWithStatusOne) {
  const FailureCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "empty.txt", "");
  std::vector<std::u16string> args;
  for (const std::u16string& arg : c.args) args.push_back(InFolder(folder, arg));
  const Result r = Cli(folder, args, c.stdinBytes);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(InFolder(folder, c.message)), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliFailure,
                         testing::Values(FailureCase{"MissingList",
                                                     {u"@none.txt", u"-"},
                                                     "",
                                                     u"lorvane-cli: 产出错误: 找不到词条文件 @none.txt"},
                                         FailureCase{"EmptyList", {u"@empty.txt", u"-"}, "", u"是空的（0 字节）"},
                                         FailureCase{"EmptyStandardInput", {u"-", u"-"}, "", u"标准输入是空的"},
                                         FailureCase{"FolderAsDictionary", {u"-", u"@"}, "x", u"这是一个文件夹"}),
                         WhyName());

// The default: a word per line, whatever the line break, trimmed, without
// blank and comment lines; the separators by name in any case.
struct LinesCase {
  const char* why;
  std::string list;
  std::vector<std::u16string> sepArgs;
  std::string dictionary;
  std::u16string summary;  // a line the summary holds
};

class CliReadsLines : public testing::TestWithParam<LinesCase> {};

TEST_P(CliReadsLines, AsUsersWriteThem) {
  const LinesCase& c = GetParam();
  TempFolder folder;
  const Result r = CliStreams(folder, c.sepArgs, c.list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, c.dictionary);
  EXPECT_NE(r.err.find(c.summary), std::u16string::npos) << Utf16ToUtf8(r.err);
}

std::string Repeated(const std::string& text, int times, const std::string& between = "") {
  std::string all;
  for (int i = 0; i < times; ++i) all += (i ? between : "") + text;
  return all;
}

const std::string two = zg + " zhong guo\r\n" + cy + " ci yu";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliReadsLines,
    testing::Values(
        LinesCase{"CrLfFinalBreakAddsNothing", zg + "\r\n" + cy + "\r\n", {}, two, u"共 2 个词，写入 2 行。"},
        LinesCase{"LfAndCrMixed", zg + "\n" + cy + "\r", {u"-s", u"line"}, two, u"共 2 个词"},
        LinesCase{
            "CrLfCutByNothingElse", zg + "\r\r\n" + cy, {u"-s", u"NewLine"}, two, u"跳过了 1 个空行和 0 个注释行"},
        LinesCase{"BlankLinesSpacesTabsComments",
                  "# 我的词库\r\n\r\n  " + zg + " \t\r\n   \r\n\t" + cy + "\r\n",
                  {},
                  two,
                  u"跳过了 2 个空行和 1 个注释行（以 # 开头）。"},
        LinesCase{"TenLinesInTenOut", Repeated("a\n", 10), {}, Repeated("a ", 10, "\r\n"), u"共 10 个词，写入 10 行。"},
        LinesCase{"EnterKeepsItsExactCrLf",
                  zg + "\n" + cy,
                  {u"-s", u"Enter"},
                  zg + "\n" + cy + " zhong guo  ci yu",
                  u"整个词条文件成了一个词：它有好几行，但分隔符（Enter）不在其中。要每行一个词，请用 -s line。"},
        // crlf and lf on the same lines: CR LF only, LF only.
        LinesCase{"CrlfLeavesALoneLfInsideAWord",
                  zg + "\r\n" + cy + "\n" + zg,
                  {u"-s", u"crlf"},
                  zg + " zhong guo\r\n" + cy + "\n" + zg + " ci yu  zhong guo",
                  u"共 2 个词，写入 2 行。"},
        LinesCase{"LfLeavesTheCrOfACrLfOnItsWord",
                  zg + "\r\n" + cy + "\n" + zg,
                  {u"-s", u"lf"},
                  zg + "\r zhong guo \r\n" + cy + " ci yu\r\n" + zg + " zhong guo",
                  u"共 3 个词，写入 3 行。"},
        LinesCase{"ALiteralTextThatIsNoSeparatorHere",
                  zg + "\r\n" + cy,
                  {u"-u", u"\\n"},
                  zg + "\r\n" + cy + " zhong guo   ci yu",
                  u"分隔符（\\n）不在其中"}),
    WhyName());

// Char mode is the library's, phrase mode reads whole words.
TEST(CliReadings, CharAndPhraseModes) {
  TempFolder folder;
  const std::string list = kXingZheng + "\n" + kZhangDa + "\n" + kXingKaFei + "\n" + kChongQing + "\n";
  Result r = Cli(folder, {u"-", u"-"}, list);
  EXPECT_EQ(r.out, kXingZheng + " hang zheng\r\n" + kZhangDa + " chang da\r\n" + kXingKaFei + " hang ka fei\r\n" +
                       kChongQing + " zhong qing");
  r = Cli(folder, {u"--readings", u"phrase", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, kXingZheng + " xing zheng\r\n" + kZhangDa + " zhang da\r\n" + kXingKaFei + " xing ka fei\r\n" +
                       kChongQing + " chong qing");
}

// The user's corrections win in both modes.
class CliCorrections : public testing::TestWithParam<const char16_t*> {};

TEST_P(CliCorrections, WinInEitherMode) {
  TempFolder folder;
  WriteBytes(folder / "mine.txt", "# mine\n\xE9\x87\x8D\xE5\xBA\x86\tchong qing\n");  // 重庆, UTF-8
  const Result r = Cli(folder, {u"-r", GetParam(), u"--phrases", U16(folder / "mine.txt"), u"-", u"-"}, kChongQing);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, kChongQing + " chong qing");
}

INSTANTIATE_TEST_SUITE_P(Modes, CliCorrections, testing::Values(u"char", u"phrase"),
                         [](const testing::TestParamInfo<const char16_t*>& row) { return Utf16ToUtf8(row.param); });

// A malformed line fails the run before anything is written.
TEST(CliReadings, AMalformedCorrectionFailsBeforeAnythingIsWritten) {
  TempFolder folder;
  WriteBytes(folder / "bad.txt", "\xE9\x87\x8D\xE5\xBA\x86\tchong qing\n\xE9\x87\x8D\tchong qing\n");
  const Result r = Cli(folder, {u"--phrases", U16(folder / "bad.txt"), u"-", U16(folder / "out.dic")}, kXingZheng);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(u"第 2 行有误（词有 1 个字，拼音有 2 个音节）"), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_FALSE(fs::exists(folder / "out.dic"));
}

// Without -r each profile takes its own readings: the library's for default
// and google-tsv (the window's bytes), whole words for the engines' formats;
// -r char gives the library's readings to every profile.
struct ProfileReadings {
  std::vector<std::u16string> args;
  std::string out;  // the dictionary's last line: 行政 (GBK in default and google-tsv)
};

void PrintTo(const ProfileReadings& c, std::ostream* os) {
  for (const std::u16string& a : c.args) *os << Utf16ToUtf8(a) << ' ';
}

class CliDefaultReadings : public testing::TestWithParam<ProfileReadings> {};

TEST_P(CliDefaultReadings, PerProfile) {
  TempFolder folder;
  const Result r = CliStreams(folder, GetParam().args, kXingZheng);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string& out = GetParam().out;
  ASSERT_GE(r.out.size(), out.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - out.size()), out) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, CliDefaultReadings,
    testing::Values(ProfileReadings{{}, kXingZheng + " hang zheng"},
                    ProfileReadings{{u"-p", u"google-tsv"}, kXingZheng + "\t1\thang zheng\r\n"},
                    ProfileReadings{{u"-p", u"rime", u"-r", u"char"}, "\xE8\xA1\x8C\xE6\x94\xBF\thang zheng\t1\n"},
                    ProfileReadings{{u"-p", u"fcitx5"}, "\xE8\xA1\x8C\xE6\x94\xBF xing'zheng 0\n"},
                    ProfileReadings{{u"-p", u"fcitx5", u"-r", u"char"}, "\xE8\xA1\x8C\xE6\x94\xBF hang'zheng 0\n"},
                    ProfileReadings{{u"-p", u"libpinyin"}, "\xE8\xA1\x8C\xE6\x94\xBF xing'zheng\n"},
                    ProfileReadings{{u"-p", u"default", u"-r", u"phrase"}, kXingZheng + " xing zheng"}));

// Rime without -r: whole words, and --review needs no -r phrase.
TEST(CliReadings, RimeReadsWholeWordsByDefault) {
  TempFolder folder;
  const Result r = Cli(folder, {u"-p", u"rime", u"--review", U16(folder / "review.txt"), u"-", u"-"},
                       kXingZheng + "\n" + kXingKaFei);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.out.find("\xE8\xA1\x8C\xE6\x94\xBF\txing zheng\t1\n"), std::string::npos) << r.out;
  EXPECT_NE(ReadBytes(folder / "review.txt").find("行咖啡\txing ka fei"), std::string::npos);
}

// A profile that leaves out every word of a list writes nothing: the run
// fails, the old dictionary stays, and the message says why.
struct EmptyCase {
  const char* why;
  std::string list;
  std::vector<std::u16string> args;
  int status;
  std::vector<std::u16string> said;  // parts of the messages
};

class CliNothingWritten : public testing::TestWithParam<EmptyCase> {};

TEST_P(CliNothingWritten, FailsAndKeepsTheOldDictionary) {
  const EmptyCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "l.txt", c.list);
  WriteBytes(folder / "w.txt", "old dictionary");
  std::vector<std::u16string> args = c.args;
  args.push_back(U16(folder / "l.txt"));
  args.push_back(U16(folder / "w.txt"));
  const Result r = Cli(folder, args);
  EXPECT_EQ(r.status, c.status) << Utf16ToUtf8(r.err);
  for (const std::u16string& part : c.said) EXPECT_NE(r.err.find(part), std::u16string::npos) << Utf16ToUtf8(r.err);
  const bool lfHint = c.status != 0 && c.args.back() == u"lf";
  EXPECT_EQ(r.err.find(u"-s line") != std::u16string::npos, lfHint) << Utf16ToUtf8(r.err);
  if (c.status != 0) {
    EXPECT_EQ(ReadBytes(folder / "w.txt"), "old dictionary");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"l.txt", "stderr", "stdin", "stdout", "w.txt"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliNothingWritten,
    testing::Values(
        EmptyCase{"CrLfUnderLf",
                  Utf16ToUtf8(u"中国\r\n银行\r\n"),
                  {u"-p", u"fcitx5", u"-s", u"lf"},
                  1,
                  {u"没有一个词写入辞典", u"CR LF", u"-s line"}},
        EmptyCase{
            "CrLfUnderLfRime", zg + "\r\n" + cy + "\r\n", {u"-p", u"rime", u"-s", u"lf"}, 1, {u"CR LF", u"-s line"}},
        // At CR LF, a word ending in CR is no sign of the wrong separator.
        EmptyCase{"CrInsideCrLf", "a\r\r\nb\r", {u"-p", u"fcitx5", u"-s", u"crlf"}, 1, {u"没有一个词写入辞典"}},
        EmptyCase{"NoSyllables", "abc\ndef\n", {u"-p", u"google-tsv"}, 1, {u"没有一个词写入辞典", u"没有拼音"}},
        EmptyCase{
            "OneWordIsEnough", Utf16ToUtf8(u"中国\r\nabc\r\n"), {u"-p", u"fcitx5"}, 0, {u"共 2 个词，写入 1 行。"}},
        // The default profile writes a line for every word, with or without
        // syllables: nothing changes there.
        EmptyCase{"DefaultProfileWritesEveryWord", "abc\r\n", {u"-s", u"lf"}, 0, {u"共 2 个词，写入 2 行。"}}),
    WhyName());
}  // namespace
}  // namespace lorvane

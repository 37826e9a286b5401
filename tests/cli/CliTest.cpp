// lorvane-cli as a user runs it: the same bytes as the window's run, the
// google-tsv profile, standard streams, failures and the summary.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "AnsiCodePage.h"
#include "Cli.h"
#include "ConvertList.h"
#include "HalvikBinding.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
#ifdef _WIN32
const char kCli[] = "lorvane-cli.exe";
const char kEol[] = "\r\n";
// Messages to a redirected stream come in the ANSI code page.
std::u16string MessageText(const std::string& bytes) { return AnsiToText(bytes); }
#else
const char kCli[] = "lorvane-cli";
const char kEol[] = "\n";
std::u16string MessageText(const std::string& bytes) { return Utf8ToUtf16(bytes); }
#endif

struct Result {
  int status;
  std::string out;
  std::u16string err;
};

Result Cli(const TempFolder& folder, const std::vector<std::u16string>& args, const std::string& stdinBytes = "") {
  WriteBytes(folder / "stdin", stdinBytes);
  const int status =
      RunProgram(HalvikBinding::ProgramFolder() / kCli, args, folder / "stdin", folder / "stdout", folder / "stderr");
  return {status, ReadBytes(folder / "stdout"), MessageText(ReadBytes(folder / "stderr"))};
}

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

TEST(Cli, WritesTheSameBytesAsTheWindow) {
  const std::string zg = kZhongGuo, cy = kCiYu;
  const struct {
    std::string list;
    std::vector<std::u16string> sepArgs;
    std::u16string sep;
  } cases[] = {
      {zg + "\r\n" + cy + "\r\n", {u"-s", u"Enter"}, u"\r\n"},
      {zg + "\r\n" + cy, {u"-s", u"enter"}, u"\r\n"},
      {zg + " " + cy + "  a", {u"-s", u"space"}, u" "},
      {zg + "\t" + cy, {u"--separator=tab"}, u"\t"},
      {zg + "\r" + cy + "\n", {u"-s", u"cr"}, u"\r"},
      {zg + "\n" + cy + "\r\n", {u"-s", u"lf"}, u"\n"},
      {zg + "<br>" + cy + "<BR>", {u"-s", u"<Br>"}, u"<Br>"},
      {zg + "space" + cy, {u"--user-separator", u"SPACE"}, u"SPACE"},
      {zg + "\r\n" + cy, {u"-u", u""}, u""},
      {"abc\xD6", {u"-s", u"CRLF"}, u"\r\n"},
      {zg + "\n" + cy, {u"-s", u"LF"}, u"\n"},
      {zg + "\r\n" + cy, {u"-s", u"\\r\\n"}, u"\r\n"},
      {zg + "\\n" + cy + "\n", {u"-u", u"\\n"}, u"\\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "list.txt", c.list);
    std::vector<std::u16string> args = c.sepArgs;
    args.push_back(U16(folder / "list.txt"));
    args.push_back(U16(folder / "cli.dic"));
    const Result r = Cli(folder, args);
    EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
    EXPECT_EQ(ReadBytes(folder / "cli.dic"), WindowOutput(folder, c.sep)) << Utf16ToUtf8(c.sep);
  }
}

TEST(Cli, StandardStreamsAndGoogleTsv) {
  TempFolder folder;
  const std::string list = kZhongGuo + "\r\n" + kCiYu + "\r\nab\r\n";
  Result r = Cli(folder, {u"-s", u"enter", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu\r\nab  \r\n");
  r = Cli(folder, {u"--profile", u"google-tsv", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kZhongGuo + "\t1\tzhong guo\r\n" + kCiYu + "\t1\tci yu\r\n");
  EXPECT_NE(r.err.find(u"1 个词含有没有拼音的字符，未写入：第 3 行。"), std::u16string::npos) << Utf16ToUtf8(r.err);
}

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

TEST(Cli, SummaryNamesTheFirstLinesWithoutSyllables) {
  TempFolder folder;
  std::string list;
  for (int i = 1; i <= 9; ++i) list += (i % 2 ? "x" : kZhongGuo) + "\r\n";
  const Result r = Cli(folder, {u"-s", u"enter", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find(u"共 10 个词，写入 10 行。"), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"5 个词含有没有拼音的字符，拼音留空：第 1、3、5、7、9 个词。"), std::u16string::npos)
      << Utf16ToUtf8(r.err);
}

TEST(Cli, FailuresGoToStandardErrorWithNonzeroStatus) {
  TempFolder folder;
  WriteBytes(folder / "empty.txt", "");
  const struct {
    const char* why;
    std::vector<std::u16string> args;
    int status;
    std::u16string message;
  } cases[] = {
      {"missing list",
       {U16(folder / "none.txt"), u"-"},
       1,
       u"lorvane-cli: 产出错误: 找不到词条文件 " + U16(folder / "none.txt")},
      {"empty list", {U16(folder / "empty.txt"), u"-"}, 1, u"是空的（0 字节）"},
      {"empty standard input", {u"-", u"-"}, 1, u"标准输入是空的"},
      {"folder as dictionary", {u"-", U16(folder.path())}, 1, u"这是一个文件夹"},
      {"unknown option", {u"--frobnicate", u"-", u"-"}, 2, u"未知的选项 --frobnicate"},
      {"unknown profile", {u"-p", u"csv", u"-", u"-"}, 2, u"未知的输出格式 csv"},
      {"one file only", {u"-"}, 2, u"需要两个文件名"},
      {"three files", {u"-", u"-", U16(folder / "third.txt")}, 2, u"需要两个文件名"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(folder, c.args, c.why == std::string("folder as dictionary") ? "x" : "");
    EXPECT_EQ(r.status, c.status) << c.why;
    EXPECT_NE(r.err.find(c.message), std::u16string::npos) << c.why << ": " << Utf16ToUtf8(r.err);
    EXPECT_EQ(r.out, "") << c.why;
  }
}

TEST(Cli, HelpAndVersion) {
  TempFolder folder;
  Result r = Cli(folder, {u"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("lorvane-cli 1.00.1106") + kEol + HalvikBinding::FileName() + " 1.1" + kEol);
  // Help is text for the user, in the same encoding as the messages.
  r = Cli(folder, {u"-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(MessageText(r.out).find(u"分隔符"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"google-tsv"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"rime"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"fcitx5"), std::u16string::npos);
}
// The default: a word per line, whatever the line break, trimmed, without
// blank and comment lines; the separators by name in any case.
TEST(Cli, ReadsLinesAsUsersWriteThem) {
  const std::string zg = kZhongGuo, cy = kCiYu;
  const std::string two = zg + " zhong guo\r\n" + cy + " ci yu";
  const struct {
    const char* why;
    std::string list;
    std::vector<std::u16string> sepArgs;
    std::string dictionary;
    std::u16string summary;  // a line the summary holds
  } cases[] = {
      {"CR LF, a final break adds nothing", zg + "\r\n" + cy + "\r\n", {}, two, u"共 2 个词，写入 2 行。"},
      {"LF and CR mixed", zg + "\n" + cy + "\r", {u"-s", u"line"}, two, u"共 2 个词"},
      {"CR LF cut by nothing else", zg + "\r\r\n" + cy, {u"-s", u"NewLine"}, two, u"跳过了 1 个空行和 0 个注释行"},
      {"blank lines, spaces, tabs and comments",
       "# 我的词库\r\n\r\n  " + zg + " \t\r\n   \r\n\t" + cy + "\r\n",
       {},
       two,
       u"跳过了 2 个空行和 1 个注释行（以 # 开头）。"},
      {"ten lines in, ten out",
       [] {
         std::string l;
         for (int i = 0; i < 10; ++i) l += "a\n";
         return l;
       }(),
       {},
       [] {
         std::string d;
         for (int i = 0; i < 10; ++i) d += std::string(i ? "\r\n" : "") + "a ";
         return d;
       }(),
       u"共 10 个词，写入 10 行。"},
      {"enter keeps its exact CR LF",
       zg + "\n" + cy,
       {u"-s", u"Enter"},
       zg + "\n" + cy + " zhong guo  ci yu",
       u"整个词条文件成了一个词：它有好几行，但分隔符（Enter）不在其中。要每行一个词，请用 -s line。"},
      // crlf and lf on the same lines: CR LF only, LF only.
      {"crlf leaves a lone LF inside a word",
       zg + "\r\n" + cy + "\n" + zg,
       {u"-s", u"crlf"},
       zg + " zhong guo\r\n" + cy + "\n" + zg + " ci yu  zhong guo",
       u"共 2 个词，写入 2 行。"},
      {"lf leaves the CR of a CR LF on its word",
       zg + "\r\n" + cy + "\n" + zg,
       {u"-s", u"lf"},
       zg + "\r zhong guo \r\n" + cy + " ci yu\r\n" + zg + " zhong guo",
       u"共 3 个词，写入 3 行。"},
      {"a literal text that is no separator here",
       zg + "\r\n" + cy,
       {u"-u", u"\\n"},
       zg + "\r\n" + cy + " zhong guo   ci yu",
       u"分隔符（\\n）不在其中"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    std::vector<std::u16string> args = c.sepArgs;
    args.push_back(u"-");
    args.push_back(u"-");
    const Result r = Cli(folder, args, c.list);
    EXPECT_EQ(r.status, 0) << c.why << ": " << Utf16ToUtf8(r.err);
    EXPECT_EQ(r.out, c.dictionary) << c.why;
    EXPECT_NE(r.err.find(c.summary), std::u16string::npos) << c.why << ": " << Utf16ToUtf8(r.err);
  }
}
// Characters beyond code page 936 are counted as characters, a surrogate
// pair once.
TEST(Cli, CountsCharactersTheCodePageLacks) {
  TempFolder folder;
  const Result r = Cli(folder, {u"-", u"-"}, Utf16ToUtf8(u"𠀀中\n𪚥\n한"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find(u"3 个字符在代码页 " + Utf8ToUtf16(std::to_string(AnsiCodePageNumber())) + u" 中没有"),
            std::u16string::npos)
      << Utf16ToUtf8(r.err);
}

// A dictionary written to a terminal is shown as text; to a file or a pipe
// it goes as its bytes (the cases above).
TEST(Cli, ShowsTheDictionaryAsTextOnATerminal) {
  class Terminal : public CliIo {
   public:
    std::string bytes;
    std::u16string shown;
    std::string ReadStdin() override { return kZhongGuo + "\n" + kCiYu; }
    bool WriteStdout(std::string_view b) override {
      bytes.append(b);
      return true;
    }
    void Tell(const std::u16string&) override {}
    bool Show(const std::u16string& text) override {
      shown += text;
      return true;
    }
    bool OutputIsTerminal() override { return true; }
  } terminal;
  EXPECT_EQ(RunCli({u"-", u"-"}, terminal), 0);
  EXPECT_EQ(terminal.bytes, "");
  EXPECT_EQ(terminal.shown, u"中国 zhong guo\r\n词语 ci yu");
}
}  // namespace

namespace {
// 行政, 长大, 行咖啡 and 重庆 in GBK, spelled out so the sources stay UTF-8.
const std::string kXingZheng = "\xD0\xD0\xD5\xFE", kZhangDa = "\xB3\xA4\xB4\xF3",
                  kXingKaFei = "\xD0\xD0\xBF\xA7\xB7\xC8", kChongQing = "\xD6\xD8\xC7\xEC";

TEST(Cli, ReadingsPhrasesAndReview) {
  TempFolder folder;
  const std::string list = kXingZheng + "\n" + kZhangDa + "\n" + kXingKaFei + "\n" + kChongQing + "\n";
  // Char mode is the library's, phrase mode reads whole words.
  Result r = Cli(folder, {u"-", u"-"}, list);
  EXPECT_EQ(r.out, kXingZheng + " hang zheng\r\n" + kZhangDa + " chang da\r\n" + kXingKaFei + " hang ka fei\r\n" +
                       kChongQing + " zhong qing");
  r = Cli(folder, {u"--readings", u"phrase", u"--review", U16(folder / "review.txt"), u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, kXingZheng + " xing zheng\r\n" + kZhangDa + " zhang da\r\n" + kXingKaFei + " xing ka fei\r\n" +
                       kChongQing + " chong qing");
  const std::string review = ReadBytes(folder / "review.txt");
  EXPECT_EQ(review.substr(review.find('\n') + 1), "行咖啡\txing ka fei\t# 其他读音：行 hang\r\n");
  EXPECT_NE(r.err.find(u"1 个词的读音没有把握"), std::u16string::npos) << Utf16ToUtf8(r.err);
  // The user's corrections win in both modes.
  WriteBytes(folder / "mine.txt", "# mine\n\xE9\x87\x8D\xE5\xBA\x86\tchong qing\n");  // 重庆, UTF-8
  for (const char16_t* mode : {u"char", u"phrase"}) {
    r = Cli(folder, {u"-r", mode, u"--phrases", U16(folder / "mine.txt"), u"-", u"-"}, kChongQing);
    EXPECT_EQ(r.out, kChongQing + " chong qing") << Utf16ToUtf8(mode);
  }
  // A malformed line fails the run before anything is written.
  WriteBytes(folder / "bad.txt", "\xE9\x87\x8D\xE5\xBA\x86\tchong qing\n\xE9\x87\x8D\tchong qing\n");
  r = Cli(folder, {u"--phrases", U16(folder / "bad.txt"), u"-", U16(folder / "out.dic")}, list);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(u"第 2 行有误（词有 1 个字，拼音有 2 个音节）"), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_FALSE(fs::exists(folder / "out.dic"));
  r = Cli(folder, {u"--review", U16(folder / "r.txt"), u"-", u"-"}, list);
  EXPECT_EQ(r.status, 2);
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
  std::vector<std::u16string> args = GetParam().args;
  args.insert(args.end(), {u"-", u"-"});
  const Result r = Cli(folder, args, kXingZheng);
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
TEST(Cli, RimeReadsWholeWordsByDefault) {
  TempFolder folder;
  const Result r = Cli(folder, {u"-p", u"rime", u"--review", U16(folder / "review.txt"), u"-", u"-"},
                       kXingZheng + "\n" + kXingKaFei);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.out.find("\xE8\xA1\x8C\xE6\x94\xBF\txing zheng\t1\n"), std::string::npos) << r.out;
  EXPECT_NE(ReadBytes(folder / "review.txt").find("行咖啡\txing ka fei"), std::string::npos);
}
}  // namespace

namespace {
// The files a run names, by their roles.
enum class Role { List, Phrases, Table, Dictionary, Review };
// How a written file's name reaches a file the run reads or writes.
enum class Spelling { Same, Dotted, HardLink, SymLink, OtherCase };

const char* RoleName(Role role) {
  switch (role) {
    case Role::List: return "词条文件";
    case Role::Phrases: return "短语文件";
    case Role::Table: return "拼音短语表";
    case Role::Dictionary: return "辞典文件";
    case Role::Review: return "审核列表文件";
  }
  return "";
}

const char* SpellingName(Spelling spelling) {
  switch (spelling) {
    case Spelling::Same: return "SamePath";
    case Spelling::Dotted: return "OtherSpelling";
    case Spelling::HardLink: return "HardLink";
    case Spelling::SymLink: return "SymbolicLink";
    case Spelling::OtherCase: return "OtherCase";
  }
  return "";
}

// A copy of the program with its library and its phrase table, so that a run
// that wrote over the table would spoil nothing but the copy.
class ProgramCopy {
 public:
  ProgramCopy() {
    fs::create_directory(folder / "prog");
    for (const char* name : {kCli, HalvikBinding::FileName(), "phrases.txt"})
      fs::copy_file(HalvikBinding::ProgramFolder() / name, folder / "prog" / name);
  }
  Result Run(const std::vector<std::u16string>& args) {
    const int status =
        RunProgram(folder / "prog" / kCli, args, streams / "stdin", streams / "stdout", streams / "stderr");
    return {status, ReadBytes(streams / "stdout"), MessageText(ReadBytes(streams / "stderr"))};
  }
  TempFolder folder, streams;
};

struct Clash {
  Role written, other;
  Spelling spelling;
};

class CliClash : public ::testing::TestWithParam<Clash> {};

// Every file the run writes, named as one it reads or another it writes,
// is refused before anything is written, naming both; nothing changes.
TEST_P(CliClash, IsRefusedAndEveryFileStaysAsItWas) {
  const Clash clash = GetParam();
  ProgramCopy program;
  const TempFolder& folder = program.folder;
  WriteBytes(program.streams / "stdin", "");
  std::map<Role, fs::path> paths = {{Role::List, folder / "list.txt"},
                                    {Role::Phrases, folder / "mine.txt"},
                                    {Role::Table, folder / "prog" / "phrases.txt"},
                                    {Role::Dictionary, folder / "out.dic"},
                                    {Role::Review, folder / "review.txt"}};
  WriteBytes(paths[Role::List], Utf16ToUtf8(u"行咖啡\n重庆\n中国\n"));
  WriteBytes(paths[Role::Phrases], Utf16ToUtf8(u"重庆\tchong qing\n"));
  WriteBytes(paths[Role::Dictionary], "old dictionary");
  WriteBytes(paths[Role::Review], "old review");
  fs::create_directory(folder / "sub");
  fs::create_directory(folder / "prog" / "sub");

  const fs::path target = paths[clash.other];
  fs::path name;
  switch (clash.spelling) {
    case Spelling::Same: name = target; break;
    case Spelling::Dotted: name = target.parent_path() / "." / "sub" / ".." / target.filename(); break;
    case Spelling::HardLink:
      name = folder / "hard";
      fs::create_hard_link(target, name);
      break;
    case Spelling::SymLink:
      name = folder / "link";
      fs::create_symlink(target, name);
      break;
    case Spelling::OtherCase: {
      std::string upper = target.filename().u8string();
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      name = target.parent_path() / upper;
      break;
    }
  }
  paths[clash.written] = name;

  // Every file of the run's folders, with its bytes.
  auto contents = [&] {
    std::map<fs::path, std::string> files;
    for (const auto& dir : {folder.path(), folder / "prog"})
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
    return files;
  };
  const std::map<fs::path, std::string> before = contents();
  const Result r = program.Run({u"-r", u"phrase", u"--phrases", U16(paths[Role::Phrases]), u"--review",
                                U16(paths[Role::Review]), U16(paths[Role::List]), U16(paths[Role::Dictionary])});
  EXPECT_EQ(r.status, 1) << Utf16ToUtf8(r.err);
  const std::u16string err = r.err;
  EXPECT_NE(err.find(u"无法写入" + Utf8ToUtf16(RoleName(clash.written)) + u" " + U16(name)), std::u16string::npos)
      << Utf16ToUtf8(err);
  EXPECT_NE(err.find(u"：这就是" + Utf8ToUtf16(RoleName(clash.other))), std::u16string::npos) << Utf16ToUtf8(err);
  EXPECT_EQ(contents(), before);
}

std::vector<Clash> AllClashes() {
  const Spelling spellings[] = {Spelling::Same, Spelling::Dotted, Spelling::HardLink,
#ifdef _WIN32
                                Spelling::OtherCase
#else
                                Spelling::SymLink
#endif
  };
  std::vector<Clash> clashes;
  for (const Spelling spelling : spellings) {
    for (const Role other : {Role::List, Role::Phrases, Role::Table}) {
      clashes.push_back({Role::Dictionary, other, spelling});
      clashes.push_back({Role::Review, other, spelling});
    }
    clashes.push_back({Role::Review, Role::Dictionary, spelling});
  }
  return clashes;
}

const char* RoleId(Role role) {
  switch (role) {
    case Role::List: return "List";
    case Role::Phrases: return "Phrases";
    case Role::Table: return "Table";
    case Role::Dictionary: return "Dictionary";
    case Role::Review: return "Review";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(EveryPairOfRoles, CliClash, ::testing::ValuesIn(AllClashes()),
                         [](const ::testing::TestParamInfo<Clash>& row) {
                           return std::string(RoleId(row.param.written)) + "Is" + RoleId(row.param.other) + "By" +
                                  SpellingName(row.param.spelling);
                         });

// Two outputs that do not exist yet are the same file by their folder and
// name; outputs apart from their inputs run as usual in the copy.
TEST(CliFiles, OutputsThatDoNotExistYet) {
  ProgramCopy program;
  const TempFolder& folder = program.folder;
  WriteBytes(program.streams / "stdin", "");
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n"));
  fs::create_directory(folder / "sub");
#ifdef _WIN32
  const fs::path other = folder / "NEW.DIC";
#else
  // A link to where the dictionary will be.
  const fs::path other = folder / "link.txt";
  fs::create_symlink("new.dic", other);
#endif
  for (const fs::path& review : {folder / "sub" / ".." / "new.dic", other}) {
    const Result r =
        program.Run({u"-r", u"phrase", u"--review", U16(review), U16(folder / "list.txt"), U16(folder / "new.dic")});
    EXPECT_EQ(r.status, 1) << Utf16ToUtf8(r.err);
    EXPECT_NE(r.err.find(u"无法写入审核列表文件 " + U16(review) + u"：这就是辞典文件 " + U16(folder / "new.dic")),
              std::u16string::npos)
        << Utf16ToUtf8(r.err);
    EXPECT_FALSE(fs::exists(folder / "new.dic"));
  }
  const Result r = program.Run(
      {u"-r", u"phrase", u"--review", U16(folder / "review.txt"), U16(folder / "list.txt"), U16(folder / "new.dic")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "new.dic"), "\xD0\xD0\xBF\xA7\xB7\xC8 xing ka fei");
  EXPECT_NE(ReadBytes(folder / "review.txt").find(Utf16ToUtf8(u"行咖啡\txing ka fei")), std::string::npos);
}

// A review path that cannot be written is the review list's failure, met
// before the dictionary is touched.
TEST(CliFiles, AnUnwritableReviewListIsNamedAsSuch) {
  TempFolder folder;
  WriteBytes(folder / "out.dic", "old dictionary");
  const Result r =
      Cli(folder, {u"-r", u"phrase", u"--review", U16(folder / "none" / "review.txt"), u"-", U16(folder / "out.dic")},
          Utf16ToUtf8(u"行咖啡\n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(u"无法写入审核列表文件 " + U16(folder / "none" / "review.txt")), std::u16string::npos)
      << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), "old dictionary");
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

class CliNothingWritten : public ::testing::TestWithParam<EmptyCase> {};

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
    ::testing::Values(
        EmptyCase{"CrLfUnderLf",
                  Utf16ToUtf8(u"中国\r\n银行\r\n"),
                  {u"-p", u"fcitx5", u"-s", u"lf"},
                  1,
                  {u"没有一个词写入辞典", u"CR LF", u"-s line"}},
        EmptyCase{"CrLfUnderLfRime",
                  kZhongGuo + "\r\n" + kCiYu + "\r\n",
                  {u"-p", u"rime", u"-s", u"lf"},
                  1,
                  {u"CR LF", u"-s line"}},
        // At CR LF, a word ending in CR is no sign of the wrong separator.
        EmptyCase{"CrInsideCrLf", "a\r\r\nb\r", {u"-p", u"fcitx5", u"-s", u"crlf"}, 1, {u"没有一个词写入辞典"}},
        EmptyCase{"NoSyllables", "abc\ndef\n", {u"-p", u"google-tsv"}, 1, {u"没有一个词写入辞典", u"没有拼音"}},
        EmptyCase{
            "OneWordIsEnough", Utf16ToUtf8(u"中国\r\nabc\r\n"), {u"-p", u"fcitx5"}, 0, {u"共 2 个词，写入 1 行。"}},
        // The default profile writes a line for every word, with or without
        // syllables: nothing changes there.
        EmptyCase{"DefaultProfileWritesEveryWord", "abc\r\n", {u"-s", u"lf"}, 0, {u"共 2 个词，写入 2 行。"}}),
    [](const ::testing::TestParamInfo<EmptyCase>& row) { return std::string(row.param.why); });

// The summary names a word by the list's own line when the list is split by
// lines (blank and comment lines counted), by its number otherwise.
struct WhereCase {
  const char* why;
  std::string list;
  std::vector<std::u16string> args;
  std::u16string said;
};

class CliSummaryNumbers : public ::testing::TestWithParam<WhereCase> {};

TEST_P(CliSummaryNumbers, NameWhereTheWordIs) {
  const WhereCase& c = GetParam();
  TempFolder folder;
  std::vector<std::u16string> args = c.args;
  args.push_back(u"-");
  args.push_back(u"-");
  const Result r = Cli(folder, args, c.list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(c.said), std::u16string::npos) << Utf16ToUtf8(r.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliSummaryNumbers,
    ::testing::Values(WhereCase{"CommentAndBlankLines",
                                Utf16ToUtf8(u"# 我的词库\n\n中国\n\nA股\n"),
                                {u"-p", u"google-tsv"},
                                u"1 个词含有没有拼音的字符，未写入：第 5 行。"},
                      WhereCase{"CrLfBlankLinesDefaultProfile",
                                "\r\n  \r\n# x\r\nab\r\n" + kZhongGuo + "\r\n\r\nx\r\n",
                                {},
                                u"2 个词含有没有拼音的字符，拼音留空：第 4、7 行。"},
                      WhereCase{"SeparatorCountsWords",
                                "\n" + kZhongGuo + "\nab\n",
                                {u"-p", u"google-tsv", u"-s", u"lf"},
                                u"1 个词含有没有拼音的字符，未写入：第 3 个词。"},
                      WhereCase{
                          "SeparatorDefaultProfile", kZhongGuo + " ab", {u"-s", u"space"}, u"拼音留空：第 2 个词。"}),
    [](const ::testing::TestParamInfo<WhereCase>& row) { return std::string(row.param.why); });

// The review list: a comment line, then each doubtful word once, in the
// --phrases format with its other readings as a comment; a word the
// profile leaves out is not listed.
TEST(CliReview, ListsEachWordOnceInThePhrasesFormat) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n中国\n行咖啡\n行x\n了乐\n"));
  const Result r = Cli(folder, {u"-p", u"google-tsv", u"-r", u"phrase", u"--review", U16(folder / "review.txt"),
                                U16(folder / "list.txt"), U16(folder / "out.txt")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string review = ReadBytes(folder / "review.txt");
  const size_t firstEnd = review.find('\n');
  ASSERT_NE(firstEnd, std::string::npos) << review;
  EXPECT_EQ(review.rfind("# ", 0), 0u) << review;
  EXPECT_NE(review.substr(0, firstEnd).find("--phrases"), std::string::npos) << review;
  EXPECT_EQ(review.substr(firstEnd + 1), Utf16ToUtf8(u"行咖啡\txing ka fei\t# 其他读音：行 hang\r\n"
                                                     u"了乐\tle le\t# 其他读音：了 liao，乐 yue\r\n"));
}

// A user corrects a line of the review list and feeds the file back as it
// is otherwise: that word's reading changes, the others stay.
TEST(CliReview, AnEditedReviewListFedBackChangesTheReading) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n了乐\n"));
  const std::u16string review = U16(folder / "review.txt");
  Result r = Cli(folder, {u"-p", u"rime", u"-r", u"phrase", u"--review", review, U16(folder / "list.txt"),
                          U16(folder / "a.dict.yaml")});
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  std::string text = ReadBytes(folder / "review.txt");
  const std::string from = Utf16ToUtf8(u"行咖啡\txing ka fei"), to = Utf16ToUtf8(u"行咖啡\thang ka fei");
  ASSERT_NE(text.find(from), std::string::npos) << text;
  text.replace(text.find(from), from.size(), to);
  WriteBytes(folder / "edited.txt", text);
  r = Cli(folder, {u"-p", u"rime", u"-r", u"phrase", u"--phrases", U16(folder / "edited.txt"), U16(folder / "list.txt"),
                   U16(folder / "a.dict.yaml")});
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string dictionary = ReadBytes(folder / "a.dict.yaml");
  EXPECT_NE(dictionary.find(Utf16ToUtf8(u"\n行咖啡\thang ka fei\t1\n")), std::string::npos) << dictionary;
  EXPECT_NE(dictionary.find(Utf16ToUtf8(u"\n了乐\tle le\t1\n")), std::string::npos) << dictionary;
}

// Standard streams are no files for these two options: refused, saying so.
TEST(CliReview, StandardStreamsAreRefusedForReviewAndPhrases) {
  TempFolder folder;
  Result r = Cli(folder, {u"-r", u"phrase", u"--review", u"-", u"-", u"-"}, kZhongGuo);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(u"--review 不能写到标准输出"), std::u16string::npos) << Utf16ToUtf8(r.err);
  r = Cli(folder, {u"--phrases", u"-", u"-", u"-"}, kZhongGuo);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(u"--phrases 不能从标准输入读"), std::u16string::npos) << Utf16ToUtf8(r.err);
}
}  // namespace

#ifdef LORVANE_SYNC_LOG_LIBRARY
namespace {
// The dictionary's and the review list's bytes reach the disk before their
// temporary files replace the old ones: a crash in between would otherwise
// leave an empty file where a good one was.
TEST(CliFiles, DataReachesTheDiskBeforeTheReplacingRename) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n"));
  WriteBytes(folder / "out.dic", "old dictionary");
  WriteBytes(folder / "review.txt", "old review");
  ::setenv("LD_PRELOAD", LORVANE_SYNC_LOG_LIBRARY, 1);
  ::setenv("LORVANE_SYNC_LOG", (folder / "sync.log").c_str(), 1);
  const Result r = Cli(folder, {u"-r", u"phrase", u"--review", U16(folder / "review.txt"), U16(folder / "list.txt"),
                                U16(folder / "out.dic")});
  ::unsetenv("LD_PRELOAD");
  ::unsetenv("LORVANE_SYNC_LOG");
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), "\xD0\xD0\xBF\xA7\xB7\xC8 xing ka fei");
  // Each rename over a file of ours comes after an fsync of what it moves.
  std::vector<std::vector<std::string>> calls;
  std::istringstream log(ReadBytes(folder / "sync.log"));
  for (std::string line; std::getline(log, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    calls.push_back(fields);
  }
  std::vector<std::string> replaced;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i][0] != "rename") continue;
    ASSERT_EQ(calls[i].size(), 3u);
    replaced.push_back(fs::path(calls[i][2]).filename().string());
    bool synced = false;
    for (size_t k = 0; k < i; ++k) synced = synced || (calls[k][0] == "fsync" && calls[k][1] == calls[i][1]);
    EXPECT_TRUE(synced) << calls[i][1] << " renamed to " << calls[i][2] << " without an fsync before";
  }
  EXPECT_EQ(replaced, (std::vector<std::string>{"out.dic", "review.txt"}));
}
}  // namespace
#endif

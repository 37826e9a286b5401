// lorvane-cli as a user runs it: the same bytes as the window's run, the
// google-tsv profile, standard streams, failures and the summary.
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "Cli.h"
#include "ConvertList.h"
#include "HalvikBinding.h"
#include "TestSupport.h"
#include "TextUtf8.h"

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
  EXPECT_NE(r.err.find(u"1 个词含有没有拼音的字符，未写入：第 3 个词。"), std::u16string::npos) << Utf16ToUtf8(r.err);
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
  EXPECT_NE(r.err.find(u"5 个词含有没有拼音的字符，拼音留空：第 1、3、5、7、9 行。"), std::u16string::npos)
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
  EXPECT_EQ(ReadBytes(folder / "review.txt"), "行咖啡\txing ka fei\t行(hang)\r\n");
  EXPECT_NE(r.err.find(u"1 个词的读音靠多音字的默认读音"), std::u16string::npos) << Utf16ToUtf8(r.err);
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
}  // namespace

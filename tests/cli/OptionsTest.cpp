// lorvane-cli's options: every option in the table parses in both
// spellings and appears in --help; the help's layout; usage errors.
#include "Options.h"

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "HalvikBinding.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// Everything a parse sets, as one text to compare.
std::string Described(const Options& o) {
  // Each string field is followed by "|" even when empty, so every field keeps its place. The file
  // list, flags and enums come after it, so two parses give the same text only when all of these
  // agree.
  std::string text =
      Utf16ToUtf8(o.input + u"|" + o.output + u"|" + o.separator + u"|" + o.separatorName + u"|" + o.review);
  // Each phrase file is added in turn, so both the order and the number of files show in the text.
  for (const std::u16string& file : o.phraseFiles) text += "|" + Utf16ToUtf8(file);
  // Enums are cast to int and bools print as 0 or 1, so all the remaining fields become digits.
  return text + "|" + std::to_string(o.byLines) + std::to_string(static_cast<int>(o.profile)) +
         std::to_string(o.position) + std::to_string(static_cast<int>(o.readings)) + std::to_string(o.readingsGiven) +
         std::to_string(o.help) + std::to_string(o.version);
}

// A value each option is tried with, and what else it needs to parse.
struct Sample {
  std::u16string value;
  std::vector<std::u16string> needs;
};

// Finds the sample by long name in a static table that lives for the whole run. Returns null for
// an option with no entry, which ParsesInEachSpellingAlike reports as its own failure.
const Sample* SampleOf(const CliOption& option) {
  // "needs" holds the prerequisites that the Refused cases show: --position only goes with -p
  // microsoft, and --review only with -r phrase. An empty value marks a flag.
  static const std::vector<std::pair<std::u16string, Sample>> samples = {
      {u"separator", {u"tab", {}}},
      {u"user-separator", {u"<br>", {}}},
      {u"profile", {u"rime", {}}},
      {u"position", {u"3", {u"-p", u"microsoft"}}},
      {u"readings", {u"phrase", {}}},
      {u"phrases", {u"mine.txt", {}}},
      {u"review", {u"r.txt", {u"-r", u"phrase"}}},
      {u"help", {u"", {}}},
      {u"version", {u"", {}}},
  };
  for (const auto& [name, sample] : samples)
    if (name == option.longName) return &sample;
  return nullptr;
}

// One instance runs for each row of CliOptions(); see the instantiation below.
class EveryOption : public testing::TestWithParam<CliOption> {};

TEST_P(EveryOption, ParsesInEachSpellingAlike) {
  const CliOption& option = GetParam();
  const Sample* sample = SampleOf(option);
  ASSERT_NE(sample, nullptr) << "no sample value for --" << Utf16ToUtf8(option.longName);
  // Arguments go in a fixed order: the prerequisites, then the option as spelled, then the two
  // file names. An empty spelling therefore gives the baseline parse, with only the prerequisites
  // and the files.
  auto parse = [&](std::vector<std::u16string> spelled) {
    std::vector<std::u16string> args = sample->needs;
    args.insert(args.end(), spelled.begin(), spelled.end());
    args.insert(args.end(), {u"in.txt", u"out.dic"});
    return Described(ParseOptions(args));
  };
  // The same test decides whether the help line shows a value name.
  const bool takesValue = !option.valueName.empty();
  const std::u16string longName = u"--" + option.longName;
  const std::string byLong = parse(takesValue ? std::vector{longName, sample->value} : std::vector{longName});
  // The option must change something beyond its prerequisites. For --position 3, the baseline
  // already holds -p microsoft, so the difference comes from the position alone.
  EXPECT_NE(byLong, parse({})) << "--" << Utf16ToUtf8(option.longName) << " sets nothing";
  if (takesValue) {
    // The joined form "--name=value" must parse exactly like the split form.
    EXPECT_EQ(parse({longName + u"=" + sample->value}), byLong);
  }
  if (option.shortName) {
    // The short spelling is '-' plus the single char, for example "-s", with the value as the next
    // argument. The joined form "-stab" is refused.
    const std::u16string shortName = {u'-', option.shortName};
    EXPECT_EQ(parse(takesValue ? std::vector{shortName, sample->value} : std::vector{shortName}), byLong);
  }
  if (takesValue) {
    // There are no file names here, so the missing value must be reported before the count of
    // files is checked.
    try {
      ParseOptions({longName});
      ADD_FAILURE() << "no value asked for";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message, u"选项 " + longName + u" 需要一个值");
    }
  }
}

TEST_P(EveryOption, AppearsInTheHelp) {
  const CliOption& option = GetParam();
  const std::u16string usage = Usage();
  // Without a short name, six spaces stand in for "  -s, ", so every "--" starts in the same
  // column.
  std::u16string spelled = option.shortName ? std::u16string(u"  -") + option.shortName + u", --" : u"      --";
  // The trailing space keeps one long name from matching as the prefix of a longer one. For
  // example: "  -s, --separator 分隔符 ".
  spelled += option.longName + (option.valueName.empty() ? u"" : u" " + option.valueName) + u" ";
  // The leading "\n" anchors the match to the start of a line.
  const size_t at = usage.find(u"\n" + spelled);
  ASSERT_NE(at, std::u16string::npos) << Utf16ToUtf8(spelled);
  // Only the first line of the option's help is checked, searched from its own option line onward.
  // Later lines depend on the indentation that HelpLayout checks.
  const std::u16string firstLine = option.help.substr(0, option.help.find(u'\n'));
  EXPECT_NE(usage.find(firstLine, at), std::u16string::npos) << Utf16ToUtf8(firstLine);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryOption, testing::ValuesIn(CliOptions()),
                         [](const testing::TestParamInfo<CliOption>& row) {
                           // Test names allow only letters, digits and underscores, so dashes are
                           // dropped: "user-separator" becomes "userseparator". The chars are cast
                           // to char as they are, so this assumes the long names are ASCII.
                           std::string name;
                           for (const char16_t c : row.param.longName)
                             if (c != u'-') name += static_cast<char>(c);
                           return name;
                         });

// Lines of the help as they have always read: each option's help starts in
// one column, its later lines indented to it; -p's lines come from the
// profile table.
class HelpLayout : public testing::TestWithParam<const char16_t*> {};

// On failure the whole help is printed, so the line that differs can be found.
TEST_P(HelpLayout, HoldsTheLine) { EXPECT_NE(Usage().find(GetParam()), std::u16string::npos) << Utf16ToUtf8(Usage()); }

INSTANTIATE_TEST_SUITE_P(
    Lines, HelpLayout,
    testing::Values(u"用法: lorvane-cli [选项] 词条文件 辞典文件\n把词条文件",
                    u"输出。\n\n  -s, --separator 分隔符   line（默认）：每行一个词，CR LF、LF、CR 都算换行，\n"
                    u"                           词两边的空格和 TAB 去掉",
                    u"\n  -u, --user-separator 文字 以这段文字本身为分隔符",
                    u"\n  -p, --profile 格式       default：每行 词 拼音 拼音…（默认）\n"
                    u"                           google-tsv：每行 词<TAB>1<TAB>拼音 拼音…\n",
                    u"\n      --position 位置      （microsoft）", u"\n  -r, --readings 方式      char：",
                    u"\n      --phrases 文件       自己的读音", u"\n      --review 文件        （phrase 方式）",
                    u"\n  -h, --help               显示本说明\n  -V, --version            显示版本\n\n"
                    u"出错时在标准错误输出原因，退出码非零。"));

TEST(Options, TheUsageEndsWithoutALineBreak) {
  const std::u16string usage = Usage();
  // The last three UTF-16 units must be "非零。", which rules out a final line break.
  EXPECT_EQ(usage.substr(usage.size() - 3), u"非零。");
}

// A command line and what is said of it.
struct ArgsCase {
  // Passed to WhyName() to name each instance.
  const char* why;
  std::vector<std::u16string> args;
  std::u16string message;
};

// What the parser refuses, and how it says so.
class Refused : public testing::TestWithParam<ArgsCase> {};

TEST_P(Refused, WithItsReason) {
  try {
    // A parse that returns is a failure. Any exception other than UsageError escapes and fails the
    // test as well.
    ParseOptions(GetParam().args);
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& error) {
    EXPECT_EQ(error.message, GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(
        ArgsCase{"UnknownWithValue", {u"--frob=1", u"a", u"b"}, u"未知的选项 --frob=1"},
        ArgsCase{"ShortJoinedValue", {u"-stab", u"a", u"b"}, u"未知的选项 -stab"},
        ArgsCase{"MissingShortValue", {u"a", u"b", u"-s"}, u"选项 -s 需要一个值"},
        ArgsCase{"PositionZero",
                 {u"-p", u"microsoft", u"--position", u"0", u"a", u"b"},
                 u"--position 要 1 到 9 之间的数，不是 0"},
        ArgsCase{"PositionTen", {u"--position=10", u"a", u"b"}, u"--position 要 1 到 9 之间的数，不是 10"},
        ArgsCase{"PositionElsewhere", {u"--position", u"3", u"a", u"b"}, u"--position 只用于 -p microsoft"},
        ArgsCase{"ReadingsLowered", {u"-r", u"WORD", u"a", u"b"}, u"未知的读音方式 word（可用 char 或 phrase）"},
        ArgsCase{"ReviewEmpty", {u"--review=", u"a", u"b"}, u"--review 需要一个文件名"},
        ArgsCase{"ReviewInCharMode",
                 {u"--review", u"r.txt", u"a", u"b"},
                 u"--review 只用于 --readings phrase（default、google-tsv 以外的格式默认如此）"},
        ArgsCase{
            "UnknownProfile",
            {u"-p", u"csv", u"a", u"b"},
            u"未知的输出格式 csv（可用 default、google-tsv、rime、fcitx5、microsoft、libpinyin、gboard 或 macos）"},
        ArgsCase{"OptionsEndAtDoubleDash", {u"--", u"-h", u"a", u"b"}, u"需要两个文件名：词条文件和辞典文件"}),
    WhyName());

// "-" is a file, "--" ends the options, and help needs no files.
TEST(Options, FilesAndTheEndOfOptions) {
  // "-" counts as a file name, and after "--" even "-s" is taken as the output file.
  Options o = ParseOptions({u"-", u"--", u"-s"});
  EXPECT_EQ(o.input, u"-");
  EXPECT_EQ(o.output, u"-s");
  EXPECT_TRUE(ParseOptions({u"--help"}).help);
  EXPECT_TRUE(ParseOptions({u"-V"}).version);
  o = ParseOptions({u"-p", u"rime", u"a", u"b"});
  // With no -r given, readings come from the profile, and readingsGiven stays false so the two
  // cases can be told apart.
  EXPECT_EQ(o.readings, ReadingMode::Phrase);  // the profile's own readings
  EXPECT_FALSE(o.readingsGiven);
}

TEST(Options, HelpAndVersion) {
  TempFolder folder;
  Result r = Cli(folder, {u"--version"});
  EXPECT_EQ(r.status, 0);
  // Two lines, each ended by kEol: the program's version, then the binding file's name with its
  // version.
  EXPECT_EQ(r.out, std::string("lorvane-cli 1.00.1106") + kEol + HalvikBinding::FileName() + " 1.1" + kEol);
  // Help is text for the user, in the same encoding as the messages.
  r = Cli(folder, {u"-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(MessageText(r.out).find(u"分隔符"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"google-tsv"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"rime"), std::u16string::npos);
  EXPECT_NE(MessageText(r.out).find(u"fcitx5"), std::u16string::npos);
}

// A wrong command line: status 2, the reason and where help is, nothing
// read or written.
class UsageErrors : public testing::TestWithParam<ArgsCase> {};

TEST_P(UsageErrors, ExitWithStatusTwo) {
  TempFolder folder;
  // Standard input is given as kZhongGuo so that an error is not due to empty input.
  const Result r = Cli(folder, GetParam().args, kZhongGuo);
  EXPECT_EQ(r.status, 2);
  // A substring match, so a case need only give the start of its message, such as "需要两个文件名".
  EXPECT_NE(r.err.find(GetParam().message), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"用 lorvane-cli --help 查看用法。"), std::u16string::npos) << Utf16ToUtf8(r.err);
  // An empty stdout shows that no dictionary was written.
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    testing::Values(
        ArgsCase{"UnknownOption", {u"--frobnicate", u"-", u"-"}, u"未知的选项 --frobnicate"},
        ArgsCase{"UnknownProfile", {u"-p", u"csv", u"-", u"-"}, u"未知的输出格式 csv"},
        ArgsCase{"OneFileOnly", {u"-"}, u"需要两个文件名"},
        ArgsCase{"ThreeFiles", {u"-", u"-", u"third.txt"}, u"需要两个文件名"},
        ArgsCase{"ReviewWithoutPhrase", {u"--review", u"r.txt", u"-", u"-"}, u"--review 只用于"},
        // Standard streams are no files for these two options.
        ArgsCase{
            "ReviewToStandardOutput", {u"-r", u"phrase", u"--review", u"-", u"-", u"-"}, u"--review 不能写到标准输出"},
        ArgsCase{"PhrasesFromStandardInput", {u"--phrases", u"-", u"-", u"-"}, u"--phrases 不能从标准输入读"}),
    WhyName());
}  // namespace
}  // namespace lorvane

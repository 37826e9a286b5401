// The summary on standard error: the counts, the words left out and where
// they are, the notes on a Rime name and on doubtful readings.
#include "Summary.h"

#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "CliRunner.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// Ends every line, the last one included, with a newline, so a search for "\n" + line + "\n"
// matches only a whole line of the summary. An empty vector gives an empty string.
std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string all;
  for (const std::u16string& line : lines) all += line + u"\n";
  return all;
}

TEST(Summary, NamesTheFirstLinesWithoutSyllables) {
  TempFolder folder;
  std::string list;
  // Odd i gives "x" and even i gives kZhongGuo, each followed by CRLF. The words without syllables
  // are therefore 1, 3, 5, 7 and 9. The trailing CRLF leaves an empty tenth word after the last
  // separator, which is why the expected count is 10 words and 10 lines.
  for (int i = 1; i <= 9; ++i) list += (i % 2 ? "x" : kZhongGuo) + "\r\n";
  const Result r = Cli(folder, {u"-s", u"enter", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  // With a separator given by -s, words are named by their number ("个词"), not by line.
  EXPECT_NE(r.err.find(u"共 10 个词，写入 10 行。"), std::u16string::npos) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"5 个词含有没有拼音的字符，拼音留空：第 1、3、5、7、9 个词。"), std::u16string::npos)
      << Utf16ToUtf8(r.err);
}

// Characters beyond code page 936 are counted as characters, a surrogate
// pair once.
TEST(Summary, CountsCharactersTheCodePageLacks) {
  TempFolder folder;
  // 𠀀 and 𪚥 are surrogate pairs and 한 is Hangul; none of them is in code page 936, while 中 is. The
  // expected count is 3: it would be 5 if each UTF-16 unit were counted.
  const Result r = Cli(folder, {u"-", u"-"}, Utf16ToUtf8(u"𠀀中\n𪚥\n한"));
  EXPECT_EQ(r.status, 0);
  // The code page number comes from AnsiCodePageNumber() at run time rather than being written in
  // as 936.
  EXPECT_NE(r.err.find(u"3 个字符在代码页 " + Utf8ToUtf16(std::to_string(AnsiCodePageNumber())) + u" 中没有"),
            std::u16string::npos)
      << Utf16ToUtf8(r.err);
}

// The summary names a word by the list's own line when the list is split by
// lines (blank and comment lines counted), by its number otherwise.
struct WhereCase {
  // why names the case; said is a fragment that must appear somewhere in standard error.
  const char* why;
  std::string list;
  std::vector<std::u16string> args;
  std::u16string said;
};

class SummaryNumbers : public testing::TestWithParam<WhereCase> {};

TEST_P(SummaryNumbers, NameWhereTheWordIs) {
  const WhereCase& c = GetParam();
  TempFolder folder;
  const Result r = CliStreams(folder, c.args, c.list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(c.said), std::u16string::npos) << Utf16ToUtf8(r.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryNumbers,
    testing::Values(WhereCase{"CommentAndBlankLines",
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
    WhyName());

// The lines of a run's counts, without running one: each reason a word is
// left out, with the engine's name and limit, and an ellipsis past the
// words it names.
struct LinesCase {
  const char* why;
  Profile profile;
  bool byLines;
  // fill sets the counts one case needs on a summary that already holds 40 words and 30 lines;
  // byLines decides between "行" and "个词".
  void (*fill)(ConversionSummary&);
  std::u16string said;  // a whole line of the summary
};

class SummaryLinesOf : public testing::TestWithParam<LinesCase> {};

TEST_P(SummaryLinesOf, ACount) {
  const LinesCase& c = GetParam();
  Options options;
  options.profile = c.profile;
  options.byLines = c.byLines;
  options.output = u"out.txt";
  ConversionSummary summary;
  summary.words = 40, summary.lines = 30;
  c.fill(summary);
  const std::u16string all = Joined(SummaryLines(options, summary));
  // rfind from position 0 matches only at index 0, so this checks that the summary starts with the
  // count line.
  EXPECT_EQ(all.rfind(u"共 40 个词，写入 30 行。\n", 0), 0u) << Utf16ToUtf8(all);
  EXPECT_NE(all.find(u"\n" + c.said + u"\n"), std::u16string::npos) << Utf16ToUtf8(all);
}

void AddAll(ConversionSummary::LeftOut& leftOut, std::initializer_list<uint64_t> words) {
  for (const uint64_t word : words) leftOut.Add(word);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryLinesOf,
                         testing::Values(LinesCase{"UnknownSyllable", Profile::Fcitx5, true,
                                                   [](ConversionSummary& s) {
                                                     // firstUnknown is shown in parentheses as the
                                                     // example, next to the engine's name.
                                                     AddAll(s.unknownSyllable, {3, 9});
                                                     s.firstUnknown = "nun";
                                                   },
                                                   u"2 个词含有 fcitx5 不认识的拼音（如 nun），未写入：第 3、9 行。"},
                                         LinesCase{
                                             "TooLongPastTheNamed", Profile::Libpinyin, false,
                                             [](ConversionSummary& s) {
                                               // Seven words are added: the count says 7, but only
                                               // the first five are named, followed by an ellipsis.
                                               AddAll(s.tooLong, {1, 2, 3, 4, 5, 6, 7});
                                               s.maxCharacters = 15;
                                             },
                                             u"7 个词超过 libpinyin 能收的 15 个字，未写入：第 1、2、3、4、5…… 个词。"},
                                         LinesCase{"CodeTooLong", Profile::Microsoft, true,
                                                   [](ConversionSummary& s) {
                                                     AddAll(s.codeTooLong, {12});
                                                     // The engine's limit comes from the summary field,
                                                     // not from the profile.
                                                     s.maxCodeLetters = 32;
                                                   },
                                                   u"1 个词的拼音超过 微软拼音 能收的 32 个字母，未写入：第 12 行。"},
                                         LinesCase{"LackingLeftOut", Profile::GoogleTsv, true,
                                                   [](ConversionSummary& s) {
                                                     // lacking is a bare count kept apart from
                                                     // firstLacking. A count of 6 against five named
                                                     // lines is what brings the ellipsis.
                                                     s.lacking = 6;
                                                     s.firstLacking = {2, 4, 6, 8, 10};
                                                   },
                                                   u"6 个词含有没有拼音的字符，未写入：第 2、4、6、8、10…… 行。"},
                                         LinesCase{"BlankAndCommentLines", Profile::Default, true,
                                                   [](ConversionSummary& s) {
                                                     // Blank and comment lines share one sentence of the
                                                     // summary.
                                                     s.blankLines = 3;
                                                     s.commentLines = 1;
                                                   },
                                                   u"跳过了 3 个空行和 1 个注释行（以 # 开头）。"}),
                         WhyName());

// Rime reads only NAME.dict.yaml: another name is pointed out, with the
// name to give it; standard output is no name.
struct RimeNameCase {
  const char* why;
  const char16_t* output;
  // noted is whether the rename note is expected.
  bool noted;
};

class SummaryRimeName : public testing::TestWithParam<RimeNameCase> {};

TEST_P(SummaryRimeName, IsPointedOutWhenRimeWouldNotReadIt) {
  Options options;
  options.profile = Profile::Rime;
  options.output = GetParam().output;
  // An empty summary is enough here: the note depends on the profile and the output name alone.
  // "words.yml" gives the dictionary name words and the file name words.dict.yaml.
  const std::u16string all = Joined(SummaryLines(options, ConversionSummary{}));
  EXPECT_EQ(all.find(u"注意：Rime 只读取名为 words.dict.yaml 的词典文件（词典名 words），请照此改名。") !=
                std::u16string::npos,
            GetParam().noted)
      << Utf16ToUtf8(all);
}

INSTANTIATE_TEST_SUITE_P(Names, SummaryRimeName,
                         testing::Values(RimeNameCase{"DictYaml", u"words.dict.yaml", false},
                                         RimeNameCase{"StandardOutput", u"-", false},
                                         RimeNameCase{"Yml", u"words.yml", true}),
                         WhyName());

// Phrase mode counts its doubtful words, and says where they are listed.
TEST(SummaryLinesOf, DoubtfulWordsInPhraseMode) {
  Options options;
  options.readings = ReadingMode::Phrase;
  ConversionSummary summary;
  // Four doubtful words in phrase mode, with no --review file set yet, so the line suggests the
  // option.
  summary.doubtful = 4;
  EXPECT_NE(Joined(SummaryLines(options, summary))
                .find(u"4 个词的读音没有把握（靠多音字的默认读音，或只有一个非大陆来源）"
                      u"（用 --review 文件 列出它们）。"),
            std::u16string::npos);
  // With a review file set, the same line ends by naming where the words are listed.
  options.review = u"r.txt";
  EXPECT_NE(Joined(SummaryLines(options, summary)).find(u"，已列在 r.txt。"), std::u16string::npos);
  // In char mode, no doubtful-readings line appears, even though the summary still holds 4.
  options.readings = ReadingMode::Char;
  EXPECT_EQ(Joined(SummaryLines(options, summary)).find(u"没有把握"), std::u16string::npos);
}
}  // namespace
}  // namespace lorvane

// Convert itself: what a run counts of the words it leaves out and why, and
// the description it gives when a list holds no words.
#include <gtest/gtest.h>

#include "MemoryConversion.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
TEST(Conversion, WordsTheEngineCannotTakeAreLeftOutWithTheirReason) {
  // 𠀀 (outside the BMP) and 丂 have no syllable here; 亩 (m) is libime's
  // but 哼 (hm) is not; ê is no syllable of letters at all.
  const MemoryResult f = ConvertWith(Profile::Fcitx5, u"中国\n中𠀀\n亩\n\n丂\n中哼\n国\n欸", kTable);
  EXPECT_EQ(f.out, Utf16ToUtf8(u"中国 zhong'guo 0\n亩 m 0\n国 guo 0\n"));
  EXPECT_EQ(f.summary.words, 8u);
  EXPECT_EQ(f.summary.lines, 3u);
  EXPECT_EQ(f.summary.lacking, 2u);
  EXPECT_EQ(f.summary.firstLacking, (std::vector<uint64_t>{2, 5}));
  EXPECT_EQ(f.summary.unknownSyllable.count, 2u);
  EXPECT_EQ(f.summary.unknownSyllable.first, (std::vector<uint64_t>{6, 8}));
  EXPECT_EQ(f.summary.firstUnknown, "hm");
  EXPECT_EQ(f.summary.tooLong.count, 0u);

  // Rime takes any syllable of letters, hm among them.
  const MemoryResult r = ConvertWith(Profile::Rime, u"中国\n中𠀀\n亩\n\n丂\n中哼\n国\n欸", kTable);
  EXPECT_EQ(r.out.substr(r.out.find("...\n") + 4),
            Utf16ToUtf8(u"\n中国\tzhong guo\t1\n亩\tm\t1\n中哼\tzhong hm\t1\n国\tguo\t1\n"));
  EXPECT_EQ(r.summary.lacking, 2u);
  EXPECT_EQ(r.summary.unknownSyllable.count, 1u);
  EXPECT_EQ(r.summary.unknownSyllable.first, (std::vector<uint64_t>{8}));
}

// A list of nothing but blank and comment lines says so; any other list
// without words keeps the run's own description.
TEST(Conversion, OnlyBlankAndCommentLinesSaySo) {
  SyllableCache cache(Syllables(kTable));
  ConversionSettings settings;
  settings.byLines = true;
  ConversionSummary summary;
  MemoryRun comments(Utf16ToUtf8(u"# 我的词库\n\n  # 空\n"), u"out.dic");
  EXPECT_EQ(Convert(comments, cache, settings, summary), "词条文件里只有空行和注释行（1 个空行、2 个注释行），没有词");
}

// A byte-order mark and nothing else: no lines at all, by lines or not.
class MarkOnly : public testing::TestWithParam<bool> {};

TEST_P(MarkOnly, HasNoWords) {
  SyllableCache cache(Syllables(kTable));
  ConversionSettings settings;
  settings.byLines = GetParam();
  ConversionSummary summary;
  MemoryRun markOnly("\xEF\xBB\xBF", u"out.dic");
  EXPECT_EQ(Convert(markOnly, cache, settings, summary), kNoWordsDescription);
}

std::string ModeName(const testing::TestParamInfo<bool>& mode) { return mode.param ? "ByLines" : "BySeparator"; }

INSTANTIATE_TEST_SUITE_P(Conversion, MarkOnly, testing::Bool(), ModeName);
}  // namespace

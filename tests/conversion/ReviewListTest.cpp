// The review list's lines: the word, its reading, and each doubtful
// character once with its other common readings; each word listed once a run.
#include "ReviewList.h"

#include <gtest/gtest.h>

#include "GetPY.h"
#include "PhraseReadingsTestSupport.h"
#include "TestSupport.h"

using namespace lorvane;
using namespace lorvane::phrase_test;

namespace {
// The fixture table loaded by FromTable: 行, 了 and 长 each carry a second reading after the number,
// and the review lines below name exactly those as the other readings, as in 行走 giving "行 hang".
const char kTable[] =
    "行\txing\t700\thang\n"
    "了\tle\t300\tliao\n"
    "长\tchang\t700\tzhang\tme\n"
    "长会\tzhang hui\t1400\t?\n";

// One case: a word and the exact review line expected for it, where an empty line stands for a
// word whose Phrase reading marks no character doubtful.
struct Listed {
  const char* why;
  const char16_t* word;
  const char* line;  // "" when the word is not listed
};
void PrintTo(const Listed& c, std::ostream* os) { *os << c.why; }

class ReviewLines : public testing::TestWithParam<Listed> {};

TEST_P(ReviewLines, NameEachDoubtfulCharacterOnce) {
  // Static, so the table is loaded once and shared by every case of the suite; Read and ReviewLine
  // only take it as const.
  static const PhraseReadings readings = FromTable(kTable);
  static SyllableCache syllables(HalvikSyllables());
  const Listed& c = GetParam();
  std::vector<CharReading> reading;
  readings.Read(c.word, ReadingMode::Phrase, reading);
  const bool doubtful = std::any_of(reading.begin(), reading.end(), [](const CharReading& r) { return r.doubtful; });
  // A case's line is non-empty exactly when some character is doubtful, so 长走 (长 sure in first
  // place) expects "" while 走长 expects a line.
  EXPECT_EQ(*c.line != 0, doubtful);
  if (doubtful) {
    // Each doubtful character is named once however often it occurs: 了了了 lists 了 liao a single
    // time, and 行了 joins two characters with "，".
    EXPECT_EQ(c.line, ReviewLine(c.word, reading, readings, syllables));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ReviewLines,
    testing::Values(Listed{"ADefault", u"行走", "行走\txing zou\t# 其他读音：行 hang\r\n"},
                    Listed{"TwoCharacters", u"行了", "行了\txing le\t# 其他读音：行 hang，了 liao\r\n"},
                    Listed{"OneCharacterThrice", u"了了了", "了了了\tle le le\t# 其他读音：了 liao\r\n"},
                    Listed{"SureWhereItStands", u"长走", ""},
                    Listed{"UnsureWhereItStands", u"走长", "走长\tzou chang\t# 其他读音：长 zhang\r\n"},
                    Listed{"AWeakWordReadOtherwise", u"长会", "长会\tzhang hui\t# 其他读音：长 chang\r\n"}),
    WhyName());

// ReviewLines remembers the words it has listed; a repeated word gives "" until Restarted reports
// a new run, which also resets Listed() to zero.
TEST(ReviewList, EachWordOnceARun) {
  const PhraseReadings readings = FromTable(kTable);
  SyllableCache syllables(HalvikSyllables());
  lorvane::ReviewLines lines(readings, syllables);
  std::vector<CharReading> reading;
  readings.Read(u"行走", ReadingMode::Phrase, reading);
  // The first call with a given value is not a restart; calling again with the same value is, as
  // the check below shows.
  EXPECT_FALSE(lines.Restarted(1));
  EXPECT_NE("", lines.Line(u"行走", reading));
  EXPECT_EQ("", lines.Line(u"行走", reading)) << "listed already";
  EXPECT_EQ(1u, lines.Listed());
  EXPECT_TRUE(lines.Restarted(1)) << "the run began again";
  EXPECT_EQ(0u, lines.Listed());
  EXPECT_NE("", lines.Line(u"行走", reading));
}
}  // namespace

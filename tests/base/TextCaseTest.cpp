// The program's own names compared without regard to ASCII case, whatever
// the locale.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TextCase.h"

using namespace lorvane;

namespace {
struct LowerCase {
  const char* why;
  std::u16string text, lower;
};
// Lets gtest show a failing case by its why instead of dumping its bytes.
void PrintTo(const LowerCase& c, std::ostream* os) { *os << c.why; }
// gtest takes the why as the test's name, so each why must be unique and contain only letters,
// digits or underscores.
std::string CaseName(const testing::TestParamInfo<LowerCase>& c) { return c.param.why; }

class AsciiLowerCases : public testing::TestWithParam<LowerCase> {};

TEST_P(AsciiLowerCases, LowerOnlyAsciiLetters) { EXPECT_EQ(GetParam().lower, AsciiLowerCase(GetParam().text)); }

// The cases pin the bounds of A–Z. The characters next to it ('@', '[', '`', '{') and non-ASCII
// letters, Latin or full-width, must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Names, AsciiLowerCases,
                         testing::Values(LowerCase{"Letters", u"PhRaSe", u"phrase"},
                                         LowerCase{"EndsOfTheRange", u"AZaz", u"azaz"},
                                         LowerCase{"NeighboursOfTheRange", u"@[`{", u"@[`{"},
                                         LowerCase{"DotsAndDigits", u".DICT.YAML2", u".dict.yaml2"},
                                         LowerCase{"LatinBeyondAscii", u"ÀÉÜ", u"ÀÉÜ"},
                                         LowerCase{"FullWidth", u"ＬＦ", u"ＬＦ"}, LowerCase{"Empty", u"", u""}),
                         CaseName);
}  // namespace

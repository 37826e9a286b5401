// The splitters: words between occurrences of a separator, matched in any
// case, and lines at CR LF, LF or CR, over text that arrives in pieces.
#include <gtest/gtest.h>

#include "Splitters.h"
#include "TestSupport.h"

using namespace lorvane;

namespace {
using Words = std::vector<std::u16string>;

struct SplitCase {
  const char* why;
  std::u16string text, sep;
  Words words;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.why; }

class SplitRules : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRules, Split) { EXPECT_EQ(Split(GetParam().text, GetParam().sep), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Splitters, SplitRules,
    testing::Values(SplitCase{"EmptyTextNoWords", u"", u"\r\n", {}},
                    SplitCase{"EmptySeparatorTheWholeText", u"中国\r\n词语", u"", {u"中国\r\n词语"}},
                    SplitCase{"CrLf", u"中国\r\n词语", u"\r\n", {u"中国", u"词语"}},
                    SplitCase{"TrailingSeparatorEmptyLastWord", u"中国\r\n", u"\r\n", {u"中国", u""}},
                    SplitCase{"LeadingAndDoubledSeparators", u" a  b", u" ", {u"", u"a", u"", u"b"}},
                    SplitCase{"SpaceKeepsLineBreaksInsideWords", u"中国\r\n词语", u" ", {u"中国\r\n词语"}},
                    SplitCase{"LettersAnyCase", u"中国x词语X天<BR>", u"x", {u"中国", u"词语", u"天<BR>"}},
                    SplitCase{"UserTextAnyCase", u"a<br>b<Br>c<BR>", u"<Br>", {u"a", u"b", u"c", u""}},
                    SplitCase{"BeyondAsciiAnyCase", u"aÄbäc", u"ä", {u"a", u"b", u"c"}},
                    SplitCase{"LoneCrDoesNotSplitCrLfApartWrongly", u"a\r\nb\rc", u"\r", {u"a", u"\nb", u"c"}},
                    SplitCase{"OverlappingCandidatesLeftmostFirst", u"aaa", u"aa", {u"", u"a"}}),
    WhyName());

// Lines whatever the break and whatever the size of the pieces the text
// arrives in, a case per size.
class LinesInPieces : public testing::TestWithParam<size_t> {};

TEST_P(LinesInPieces, WhateverTheBreak) {
  const std::u16string text = u"a\r\nb\rc\n\r\nd\r\n\r";
  const size_t piece = GetParam();
  std::vector<std::u16string> lines;
  auto keep = [&](std::u16string_view line) { lines.emplace_back(line); };
  LineSplitter splitter;
  for (size_t at = 0; at < text.size(); at += piece) splitter.Feed(std::u16string_view(text).substr(at, piece), keep);
  splitter.Finish(keep);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"a", u"b", u"c", u"", u"d", u""}));
}

// Every size from one unit to the whole text (15 units).
INSTANTIATE_TEST_SUITE_P(LineSplitter, LinesInPieces, testing::Range<size_t>(1, 16));
}  // namespace

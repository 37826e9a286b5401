// A word per line, through the whole conversion: spaces, tabs and
// ideographic spaces trimmed around the word, blank lines and lines whose
// first other character is # left out and counted.
#include <gtest/gtest.h>

#include "MemoryConversion.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
struct ByLines {
  const char* why;
  std::u16string list, out;
  uint64_t blank, comments;
};
void PrintTo(const ByLines& c, std::ostream* os) { *os << c.why; }

class LineMode : public testing::TestWithParam<ByLines> {};

TEST_P(LineMode, TrimsAndLeavesOutBlankAndCommentLines) {
  const ByLines& c = GetParam();
  const MemoryResult r = ConvertWith(Profile::Fcitx5, c.list, kTable, u"words.txt", true);
  EXPECT_EQ(r.out, Utf16ToUtf8(c.out));
  EXPECT_EQ(r.summary.blankLines, c.blank);
  EXPECT_EQ(r.summary.commentLines, c.comments);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LineMode,
    testing::Values(ByLines{"IdeographicSpaces", u"\u3000中国\u3000\n\u3000国", u"中国 zhong'guo 0\n国 guo 0\n", 0, 0},
                    ByLines{"SpacesAndTabs", u" \t中国\t \r\n", u"中国 zhong'guo 0\n", 0, 0},
                    ByLines{"IdeographicSpaceInside", u"中\u3000国\n国\n", u"国 guo 0\n", 0, 0},
                    ByLines{"BlankLines", u"\u3000\n \t\n\n中国\r\n\r\n", u"中国 zhong'guo 0\n", 4, 0},
                    ByLines{"IndentedComment", u"  # 中国\n\t#国\n\u3000#中\n中国\n", u"中国 zhong'guo 0\n", 0, 3},
                    ByLines{"HashInsideAWordIsNoComment", u"中#国\n中国\n", u"中国 zhong'guo 0\n", 0, 0}),
    WhyName());
}  // namespace

// The default dictionary's text as whole strings.
#include <gtest/gtest.h>

#include "DictionaryText.h"

using namespace lorvane;

namespace {
// JoinLines puts CR LF only between lines. So an empty middle line gives two CR LF in a row, and
// an empty list gives an empty string.
TEST(DictionaryText, LinesAndJoin) {
  EXPECT_EQ(DictionaryLine(u"中国", u" zhong guo"), u"中国 zhong guo");
  EXPECT_EQ(JoinLines({u"a", u"", u"b"}), u"a\r\n\r\nb");
  EXPECT_EQ(JoinLines({}), u"");
  EXPECT_FALSE(LacksSyllable(u" zhong guo"));
  EXPECT_FALSE(LacksSyllable(u""));
  EXPECT_TRUE(LacksSyllable(u" zhong  guo"));
  EXPECT_TRUE(LacksSyllable(u" zhong "));
}
}  // namespace

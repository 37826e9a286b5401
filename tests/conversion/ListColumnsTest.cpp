// A line's columns: which lines give a word with its reading and weight, and
// which stay one word as they always were.
#include <gtest/gtest.h>

#include <string>

#include "ListColumns.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
struct Case {
  const char16_t* line;
  const char16_t* word;
  const char16_t* reading;
  uint32_t weight;
};

class ListColumnsTest : public testing::TestWithParam<Case> {};

TEST_P(ListColumnsTest, Splits) {
  const Case& c = GetParam();
  const ListEntry entry = ListColumns(c.line);
  EXPECT_EQ(std::u16string(entry.word), c.word);
  EXPECT_EQ(std::u16string(entry.reading), c.reading);
  EXPECT_EQ(entry.weight, c.weight);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListColumnsTest,
                         testing::Values(Case{u"中国", u"中国", u"", 0},                         // a word alone
                                         Case{u"中国\t123", u"中国", u"", 123},                  // word, weight
                                         Case{u"中国\tzhong guo", u"中国", u"zhong guo", 0},     // word, reading
                                         Case{u"中国\tzhong guo\t7", u"中国", u"zhong guo", 7},  // rime's line
                                         Case{u"中国 zhong'guo 0", u"中国", u"zhong'guo", 0},    // fcitx5's line
                                         Case{u"中国 zhong'guo 12", u"中国", u"zhong'guo", 12},  // libpinyin's line
                                         Case{u"中国 北京", u"中国 北京", u"", 0},               // a word with a space
                                         Case{u"hello world", u"hello world", u"", 0},           // no reading of hello
                                         Case{u"中国 zhong", u"中国 zhong", u"", 0},             // one syllable short
                                         Case{u"中国\tzhong\t1\tx", u"中国\tzhong\t1\tx", u"", 0},  // four columns
                                         // too big for a weight
                                         Case{u"中国\t1234567890", u"中国", u"1234567890", 0},
                                         // the review list's line
                                         Case{u"中国\tzhong guo\t# 其他读音", u"中国", u"zhong guo", 0},
                                         // three columns, no weight
                                         Case{u"中国\tzhong\tguo", u"中国\tzhong\tguo", u"", 0}));

TEST(ReadColumn, OneKnownSyllablePerCharacter) {
  WordSyllables s;
  ASSERT_TRUE(ReadColumn(u"绿略", u"lv lve", s));
  EXPECT_EQ(std::string(s.Spaced()), " lv lue");
  EXPECT_TRUE(ReadColumn(u"中国", u"ZHONG'guo", s));
  EXPECT_FALSE(ReadColumn(u"中国", u"zhong", s));
  EXPECT_FALSE(ReadColumn(u"中国", u"zhong gux", s));
  EXPECT_FALSE(ReadColumn(u"中", u"zhōng", s));
}
}  // namespace

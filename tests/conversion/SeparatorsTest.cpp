// The separators' names (-s, the page's menu) and what a -s value asks for.
#include <gtest/gtest.h>

#include "Separators.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
// A -s value, whether it asks to split by lines, and otherwise the literal text it stands for.
struct SeparatorCase {
  const char16_t* value;
  bool byLines;
  const char16_t* text;
};

class ParseSeparatorCase : public testing::TestWithParam<SeparatorCase> {};

// ParseSeparator gives the choice; byLines and text are checked separately.
TEST_P(ParseSeparatorCase, NamesInAnyCaseAndEscapesInTheUsersOwn) {
  const SeparatorChoice choice = ParseSeparator(GetParam().value);
  EXPECT_EQ(choice.byLines, GetParam().byLines);
  EXPECT_EQ(choice.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ParseSeparatorCase,
                         testing::Values(SeparatorCase{u"line", true, u""}, SeparatorCase{u"NewLine", true, u""},
                                         SeparatorCase{u"space", false, u" "}, SeparatorCase{u"Enter", false, u"\r\n"},
                                         SeparatorCase{u"crlf", false, u"\r\n"}, SeparatorCase{u"TAB", false, u"\t"},
                                         SeparatorCase{u"cr", false, u"\r"}, SeparatorCase{u"lf", false, u"\n"},
                                         SeparatorCase{u"\\r\\n", false, u"\r\n"},
                                         SeparatorCase{u"a\\tb", false, u"a\tb"},
                                         SeparatorCase{u"\\\\n", false, u"\\n"}, SeparatorCase{u"\\x", false, u"\\x"},
                                         SeparatorCase{u"、", false, u"、"}, SeparatorCase{u"", false, u""},
                                         SeparatorCase{u"lines", false, u"lines"}));

// The first entry is "line" with a label; an entry without a label is an alias and must give the
// same text as the entry just before it, both null or both equal.
TEST(SeparatorNames, LineFirstAndEveryAliasAfterWhatItStandsFor) {
  const std::vector<SeparatorName>& names = SeparatorNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(std::u16string(names[0].name), u"line");
  ASSERT_NE(names[0].label, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].label) continue;
    ASSERT_GT(i, 0u);
    const bool sameAsBefore =
        (names[i].text == nullptr && names[i - 1].text == nullptr) ||
        (names[i].text && names[i - 1].text && std::u16string(names[i].text) == std::u16string(names[i - 1].text));
    EXPECT_TRUE(sameAsBefore) << Utf16ToUtf8(names[i].name);
  }
}
}  // namespace

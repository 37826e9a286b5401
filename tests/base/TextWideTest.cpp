// Text for Windows' wide-character calls: one UTF-16 unit per wchar_t, both
// ways, whatever the unit (a surrogate half, NUL, the top of the BMP).
#include <gtest/gtest.h>

#include <string>

#include "TextWide.h"

using namespace lorvane;

namespace {

struct WideCase {
  const char* what;
  std::u16string text;
  std::wstring wide;
};

class TextWide : public testing::TestWithParam<WideCase> {};

// Both directions must copy each unit as it is, so a lone surrogate, an inner NUL and units above
// 0x7FFF come back unchanged.
TEST_P(TextWide, CopiesUnitForUnitBothWays) {
  EXPECT_EQ(Wide(GetParam().text), GetParam().wide);
  EXPECT_EQ(U16(GetParam().wide), GetParam().text);
}

// The wide conversions must give exactly what the char16_t path gives for the same units. This
// includes how malformed UTF-8 and lone surrogates are replaced.
TEST_P(TextWide, GoesThroughUtf8AsTheTextDoes) {
  const std::string utf8 = Utf16ToUtf8(GetParam().text);
  EXPECT_EQ(WideToUtf8(GetParam().wide), utf8);
  EXPECT_EQ(Utf8ToWide(utf8), Wide(Utf8ToUtf16(utf8)));
}

// The explicit length 3 keeps the inner NUL in both strings; built from the literal alone, they
// would stop at it.
INSTANTIATE_TEST_SUITE_P(Texts, TextWide,
                         testing::Values(WideCase{"Empty", u"", L""}, WideCase{"Ascii", u"GO", L"GO"},
                                         WideCase{"Hanzi", u"选择间隔符", L"选择间隔符"},
                                         // Units past 0x7FFF must not be taken as negative.
                                         WideCase{"HighUnits", u"\uFFFD\uE766\u8000", L"\uFFFD\uE766\u8000"},
                                         WideCase{"SurrogatePair", u"\U0001F600", L"\U0001F600"},
                                         WideCase{"LoneSurrogate", std::u16string(1, u'\xD800'),
                                                  std::wstring(1, L'\xD800')},
                                         WideCase{"InnerNul", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3)}),
                         [](const testing::TestParamInfo<WideCase>& tested) { return std::string(tested.param.what); });

// U+1F600 must become its four UTF-8 bytes F0 9F 98 80 and decode back whole, not as two
// separately encoded surrogates.
TEST(WideUtf8, RoundTripKeepsSupplementaryCharacters) {
  EXPECT_EQ(WideToUtf8(L"\U0001F600词"), "\xF0\x9F\x98\x80\xE8\xAF\x8D");
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80\xE8\xAF\x8D"), L"\U0001F600词");
  // The lone FF byte gives U+FFFD, as Utf8ToUtf16 does.
  EXPECT_EQ(Utf8ToWide("a\xFF"), L"a\uFFFD") << "malformed bytes as the UTF-8 decoder gives them";
}

}  // namespace

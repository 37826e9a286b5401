// UTF-8 text piece by piece, and names that are not UTF-8 kept byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "TextUtf8.h"

using namespace lorvane;

namespace {

struct Utf8Case {
  const char* what;
  std::string bytes;
};
// Makes gtest print a case by its what.
std::ostream& operator<<(std::ostream& os, const Utf8Case& c) { return os << c.what; }

class DecodeUtf8InPieces : public testing::TestWithParam<std::tuple<Utf8Case, size_t>> {};

// Feeds the text to DecodeUtf8 in pieces and expects the same result as Utf8ToUtf16 on the whole
// text.
TEST_P(DecodeUtf8InPieces, GivesWhatTheWholeGives) {
  const std::string& whole = std::get<0>(GetParam()).bytes;
  const size_t piece = std::get<1>(GetParam());
  std::u16string out;
  std::string carry;
  for (size_t at = 0; at < whole.size(); at += piece) {
    carry += whole.substr(at, piece);
    // With false, DecodeUtf8 returns how many bytes it consumed. Only those are erased, so an
    // unfinished sequence stays in carry until the next piece completes it.
    carry.erase(0, DecodeUtf8(carry, false, out));
  }
  // The final call with true must flush whatever is still carried, such as the two bytes of
  // "CutShortAtTheEnd".
  DecodeUtf8(carry, true, out);
  EXPECT_EQ(out, Utf8ToUtf16(whole));
}

// Combine crosses the 5 texts with 3 piece sizes, giving 15 tests.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeUtf8InPieces,
                         testing::Combine(testing::Values(Utf8Case{"Hanzi", "\xE4\xB8\xAD\xE5\x9B\xBD"},  // 中国
                                                          Utf8Case{"Supplementary", "a\xF0\xA0\x80\x80z"},
                                                          Utf8Case{"CutShortAtTheEnd", "\xE4\xB8"},
                                                          Utf8Case{"MalformedThenALead", "\xE4\x41\xC3"},
                                                          Utf8Case{"NeverUtf8", "\xFF\xC0\x80\xED\xA0\x80"}),
                                          testing::Values(size_t{1}, size_t{2}, size_t{3})),
                         [](const testing::TestParamInfo<std::tuple<Utf8Case, size_t>>& tested) {
                           // Produces names such as "Hanzi_InPiecesOf2".
                           return std::string(std::get<0>(tested.param).what) + "_InPiecesOf" +
                                  std::to_string(std::get<1>(tested.param));
                         });

TEST(Utf8ToUtf16, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("\xE4\xB8\xAD"), u"中");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  // Both leftover bytes E4 B8 give a single U+FFFD, not one per byte.
  EXPECT_EQ(Utf8ToUtf16("\xE4\xB8"), u"\uFFFD") << "cut short at the end: one for what is left";
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz") << "a lone surrogate";
}

struct NativeCase {
  const char* what;
  std::string native;
  std::u16string text;
};
std::ostream& operator<<(std::ostream& os, const NativeCase& c) { return os << c.what; }

class NativeNames : public testing::TestWithParam<NativeCase> {};

TEST_P(NativeNames, SurviveTheRoundTrip) {
  EXPECT_EQ(NativeToUtf16(GetParam().native), GetParam().text);
  EXPECT_EQ(Utf16ToNative(GetParam().text), GetParam().native);
}

// Bytes that are not UTF-8 map to 0xDC00 plus the byte and back again: GBK B4 CA becomes U+DCB4
// U+DCCA. The bytes of an encoded surrogate, ED BF BD, are kept the same way, byte by byte.
INSTANTIATE_TEST_SUITE_P(Names, NativeNames,
                         testing::Values(NativeCase{"Utf8", "\xE8\xAF\x8D.txt", u"词.txt"},
                                         NativeCase{"GbkBytes", "\xB4\xCA.txt", u"\xDCB4\xDCCA.txt"},
                                         NativeCase{"EncodedSurrogate", "\xED\xBF\xBD", u"\xDCED\xDCBF\xDCBD"},
                                         NativeCase{"Supplementary", "\xF0\x9F\x98\x80", u"\U0001F600"}),
                         [](const testing::TestParamInfo<NativeCase>& tested) {
                           return std::string(tested.param.what);
                         });

}  // namespace

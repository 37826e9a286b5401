// UTF-8 text piece by piece, and names that are not UTF-8 kept byte for byte.
#include <gtest/gtest.h>

#include "TextUtf8.h"

namespace {
TEST(TextUtf8, PiecesDecodeAsTheWhole) {
  const std::string cases[] = {
      "\xE4\xB8\xAD\xE5\x9B\xBD",  // 中国
      "a\xF0\xA0\x80\x80z",        // a supplementary character
      "\xE4\xB8",                  // cut short at the end
      "\xE4\x41\xC3",              // malformed, then a lead at the end
      "\xFF\xC0\x80\xED\xA0\x80",  // never UTF-8
  };
  for (const std::string& whole : cases) {
    for (size_t piece = 1; piece <= 3; ++piece) {
      std::u16string out;
      std::string carry;
      for (size_t at = 0; at < whole.size(); at += piece) {
        carry += whole.substr(at, piece);
        carry.erase(0, DecodeUtf8(carry, false, out));
      }
      DecodeUtf8(carry, true, out);
      EXPECT_EQ(out, Utf8ToUtf16(whole)) << "pieces of " << piece;
    }
  }
}

TEST(TextUtf8, NativeNamesSurviveTheRoundTrip) {
  const struct {
    std::string native;
    std::u16string text;
  } cases[] = {
      {"\xE8\xAF\x8D.txt", u"词.txt"},
      {"\xB4\xCA.txt", u"\xDCB4\xDCCA.txt"},    // GBK bytes
      {"\xED\xBF\xBD", u"\xDCED\xDCBF\xDCBD"},  // an encoded surrogate
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NativeToUtf16(c.native), c.text);
    EXPECT_EQ(Utf16ToNative(c.text), c.native);
  }
}
}  // namespace

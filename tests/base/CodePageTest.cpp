// The ANSI code page layer: natively iconv with Windows' rules added, on
// Windows the system's conversion. Both must give the same text and bytes for
// every byte sequence and character; the committed digests are those of the
// Windows build under Wine with code page 936.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "AnsiCodePage.h"
#include "CodePageListing.h"

using namespace lorvane;

namespace {
struct DecodeCase {
  const char* why;
  std::string bytes;
  std::u16string text;
};

TEST(CodePage, DecodesLikeWindows) {
  const DecodeCase cases[] = {
      {"ASCII and GBK", "a\xD6\xD0\xB9\xFA", u"a中国"},
      {"0x80 alone is the euro sign", "\x80", u"\u20AC"},
      {"0xFF alone is U+F8F5", "\xFF", u"\uF8F5"},
      {"lone lead byte at the end", "a\xD6", u"a?"},
      {"invalid trail byte: one ? for both bytes",
       "\x81\x30"
       "b",
       u"?b"},
      {"a line feed after a lead byte goes with it",
       "\xD6\n"
       "b",
       u"?b"},
      {"NUL after a lead byte stays", std::string("\xD6\0b", 3), std::u16string(u"?\0b", 3)},
      {"user-defined area AAA1", "\xAA\xA1", u"\uE000"},
      {"user-defined area F8A1", "\xF8\xA1", u"\uE234"},
      {"user-defined area A140", "\xA1\x40", u"\uE4C6"},
      {"unassigned codes in the private use area", "\xA2\xAB\xFE\x50", u"\uE766\uE815"},
      {"GBK symbols", "\xA1\xA4\xA1\xAA\xA8\x44", u"\u00B7\u2014\u2015"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiToText(c.bytes), c.text) << c.why;
}

struct EncodeCase {
  const char* why;
  std::u16string text;
  std::string bytes;
  size_t lost;
};

TEST(CodePage, EncodesAndCountsWhatIsLost) {
  const EncodeCase cases[] = {
      {"GBK", u"中国a",
       "\xD6\xD0\xB9\xFA"
       "a",
       0},
      {"euro", u"\u20AC", "\x80", 0},
      {"private use back to its bytes", u"\uE000\uE766", "\xAA\xA1\xA2\xAB", 0},
      {"no look-alikes: superscript two", u"x\u00B2", "x?", 1},
      {"no look-alikes: compatibility ideograph", u"\uFA0A", "?", 1},
      {"emoji (surrogate pair): one character lost", u"\U0001F600", "??", 1},
      {"Hangul", u"\uD55C\uAE00", "??", 2},
  };
  for (const auto& c : cases) {
    size_t lost = 99;
    EXPECT_EQ(TextToAnsi(c.text, &lost), c.bytes) << c.why;
    EXPECT_EQ(lost, c.lost) << c.why;
  }
}

TEST(CodePage, CharacterCodesAreSigned16Bit) {
  const std::pair<char16_t, int32_t> cases[] = {
      {u'中', -10544},     {u'国', -17926},  {u'a', 97},
      {u'\r', 13},         {u'\u20AC', 128}, {u'\u4E02', -32448 /* 0x8140, the lowest */},
      {u'\uE000', -21855}, {u'\uFA0A', '?'},
  };
  for (const auto& [c, code] : cases) EXPECT_EQ(AnsiCharCode(c), code) << static_cast<unsigned>(c);
}

TEST(CodePage, ValidityMatchesDecoding) {
  EXPECT_TRUE(AnsiIsValid("ab\xD6\xD0\x80\xAA\xA1\xA2\xAB"));
  EXPECT_FALSE(AnsiIsValid("\xFF"));
  EXPECT_FALSE(AnsiIsValid("ab\xD6"));
  EXPECT_FALSE(AnsiIsValid("\x81\x30"));
}

// All 256 single bytes, all 65,536 byte pairs and all 65,536 UTF-16 units,
// row by row against the digests of the Windows build.
TEST(CodePage, AgreesWithWindowsOnEverySequence) {
  ASSERT_EQ(AnsiCodePageNumber(), 936u) << "run with code page 936 (LC_ALL=zh_CN.UTF-8 under Wine)";
  std::ifstream file(LORVANE_BASE_TEST_DATA "/cp936-digests.txt");
  ASSERT_TRUE(file) << "missing cp936-digests.txt";
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    expected[line.substr(0, 4)] = line.substr(5);
  }
  const std::vector<CodePageRow> rows = ListCodePage();
  ASSERT_EQ(rows.size(), 512u);
  ASSERT_EQ(expected.size(), 512u);
  // LORVANE_CP936_LISTING=file writes the full rows, to diff two builds.
  if (const char* listing = std::getenv("LORVANE_CP936_LISTING")) {
    std::ofstream out(listing, std::ios::binary);
    for (const auto& row : rows) out << row.name << '\n' << row.text << '\n';
  }
  int mismatches = 0;
  for (const auto& row : rows) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(row.digest));
    if (expected[row.name] != digest && ++mismatches <= 5)
      ADD_FAILURE() << "row " << row.name << " differs from Windows; this build has:\n" << row.text.substr(0, 400);
  }
  EXPECT_EQ(mismatches, 0);
}
}  // namespace

// The ANSI code page layer: natively iconv with Windows' rules added, on
// Windows the system's conversion. Both must give the same text and bytes for
// every byte sequence and character; the committed digests are those of the
// Windows build under Wine with code page 936.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "AnsiCodePage.h"
#include "CodePageListing.h"

using namespace lorvane;

namespace {
// One decoding expectation: the byte sequence, the UTF-16 text that AnsiToText must produce, and a
// name that becomes the test's suffix.
struct DecodeCase {
  const char* why;
  std::string bytes;
  std::u16string text;
};

// Lets failure messages name the case by its why text instead of printing its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.why; }

class Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, LikeWindows) { EXPECT_EQ(AnsiToText(GetParam().bytes), GetParam().text); }

// A bad sequence decodes to a single '?'. A lead byte followed by an invalid trail byte or a line
// feed takes that byte with it, giving '?b', but a NUL after a lead byte stays in the text.
const DecodeCase kDecodeCases[] = {
    DecodeCase{"ASCIIAndGBK", "a\xD6\xD0\xB9\xFA", u"a中国"},
    DecodeCase{"0x80AloneIsTheEuroSign", "\x80", u"\u20AC"},
    DecodeCase{"0xFFAloneIsUF8F5", "\xFF", u"\uF8F5"},
    DecodeCase{"LoneLeadByteAtTheEnd", "a\xD6", u"a?"},
    DecodeCase{"InvalidTrailByteOneForBothBytes",
               "\x81\x30"
               "b",
               u"?b"},
    DecodeCase{"ALineFeedAfterALeadByteGoesWithIt",
               "\xD6\n"
               "b",
               u"?b"},
    DecodeCase{"NULAfterALeadByteStays", std::string("\xD6\0b", 3), std::u16string(u"?\0b", 3)},
    DecodeCase{"UserDefinedAreaAAA1", "\xAA\xA1", u"\uE000"},
    DecodeCase{"UserDefinedAreaF8A1", "\xF8\xA1", u"\uE234"},
    DecodeCase{"UserDefinedAreaA140", "\xA1\x40", u"\uE4C6"},
    DecodeCase{"UnassignedCodesInThePrivateUseArea", "\xA2\xAB\xFE\x50", u"\uE766\uE815"},
    DecodeCase{"GBKSymbols", "\xA1\xA4\xA1\xAA\xA8\x44", u"\u00B7\u2014\u2015"},
};
// The name generator returns why unchanged, so each why must be a unique gtest name made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(CodePage, Decoding, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& c) { return std::string(c.param.why); });

struct EncodeCase {
  const char* why;
  std::u16string text;
  std::string bytes;
  size_t lost;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.why; }

class Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, CountsWhatIsLost) {
  // Starts at 99, a value no case expects, so a TextToAnsi that never writes the count fails this
  // check.
  size_t lost = 99;
  EXPECT_EQ(TextToAnsi(GetParam().text, &lost), GetParam().bytes);
  EXPECT_EQ(lost, GetParam().lost);
}

const EncodeCase kEncodeCases[] = {
    {"GBK", u"中国a",
     "\xD6\xD0\xB9\xFA"
     "a",
     0},
    {"Euro", u"\u20AC", "\x80", 0},
    {"PrivateUseBackToItsBytes", u"\uE000\uE766", "\xAA\xA1\xA2\xAB", 0},
    {"NoLookAlikesSuperscriptTwo", u"x\u00B2", "x?", 1},
    {"NoLookAlikesCompatibilityIdeograph", u"\uFA0A", "?", 1},
    {"EmojiSurrogatePairOneCharacterLost", u"\U0001F600", "??", 1},
    {"Hangul", u"\uD55C\uAE00", "??", 2},
};
INSTANTIATE_TEST_SUITE_P(CodePage, Encoding, testing::ValuesIn(kEncodeCases),
                         [](const testing::TestParamInfo<EncodeCase>& c) { return std::string(c.param.why); });

// A UTF-16 unit and the signed 16-bit code the library takes for it. A two-byte code is negative:
// 中 is 0xD6D0, and 0xD6D0 − 65536 = −10544. Single bytes stay positive.
struct CharCode {
  char16_t c;
  int32_t code;
};
void PrintTo(const CharCode& c, std::ostream* os) { *os << "U+" << std::hex << static_cast<unsigned>(c.c); }

class CharacterCodes : public testing::TestWithParam<CharCode> {};

TEST_P(CharacterCodes, AreSigned16Bit) { EXPECT_EQ(AnsiCharCode(GetParam().c), GetParam().code); }

std::string UnitName(const testing::TestParamInfo<CharCode>& c) {
  // Holds 'U', four hex digits and the terminator; every char16_t fits in four hex digits.
  char name[8];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(c.param.c));
  return name;
}

// U+FA0A has no GBK code, so its expected code is that of '?', 63.
INSTANTIATE_TEST_SUITE_P(CodePage, CharacterCodes,
                         testing::Values(CharCode{u'中', -10544}, CharCode{u'国', -17926}, CharCode{u'a', 97},
                                         CharCode{u'\r', 13}, CharCode{u'\u20AC', 128},
                                         CharCode{u'\u4E02', -32448} /* 0x8140, the lowest */,
                                         CharCode{u'\uE000', -21855}, CharCode{u'\uFA0A', '?'}),
                         UnitName);

// 0xFF counts as invalid even though it decodes to U+F8F5. A lone lead byte at the end and an
// invalid trail byte are invalid, matching their '?' decodings.
TEST(CodePage, ValidityMatchesDecoding) {
  EXPECT_TRUE(AnsiIsValid("ab\xD6\xD0\x80\xAA\xA1\xA2\xAB"));
  EXPECT_FALSE(AnsiIsValid("\xFF"));
  EXPECT_FALSE(AnsiIsValid("ab\xD6"));
  EXPECT_FALSE(AnsiIsValid("\x81\x30"));
}

// All 256 single bytes, all 65,536 byte pairs and all 65,536 UTF-16 units,
// row by row against the digests of the Windows build.
TEST(CodePage, AgreesWithWindowsOnEverySequence) {
  // The digests hold only for code page 936, so any other code page stops the test before any
  // comparison.
  ASSERT_EQ(AnsiCodePageNumber(), 936u) << "run with code page 936 (LC_ALL=zh_CN.UTF-8 under Wine)";
  std::ifstream file(LORVANE_BASE_TEST_DATA "/cp936-digests.txt");
  ASSERT_TRUE(file) << "missing cp936-digests.txt";
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Each digest line is a four-character row name, one separator character, then the digest
    // text; empty lines and lines starting with '#' are skipped.
    expected[line.substr(0, 4)] = line.substr(5);
  }
  const std::vector<CodePageRow> rows = ListCodePage();
  ASSERT_EQ(rows.size(), 512u);
  // Both counts are checked before comparing, so a short digest file fails here instead of as a
  // flood of row mismatches.
  ASSERT_EQ(expected.size(), 512u);
  // LORVANE_CP936_LISTING=file writes the full rows, to diff two builds.
  if (const char* listing = std::getenv("LORVANE_CP936_LISTING")) {
    std::ofstream out(listing, std::ios::binary);
    for (const auto& row : rows) out << row.name << '\n' << row.text << '\n';
  }
  int mismatches = 0;
  for (const auto& row : rows) {
    char digest[17];
    // Formats the 64-bit digest as 16 lowercase hex digits with leading zeros to match the file's
    // text; the buffer holds the 16 digits and the terminator.
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(row.digest));
    // Every mismatch is counted, but only the first five are reported, each with at most 400
    // characters of the row. A row name absent from the file reads as empty and counts as a
    // mismatch.
    if (expected[row.name] != digest && ++mismatches <= 5)
      ADD_FAILURE() << "row " << row.name << " differs from Windows; this build has:\n" << row.text.substr(0, 400);
  }
  EXPECT_EQ(mismatches, 0);
}
}  // namespace

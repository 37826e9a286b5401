// Which encoding a word list is read in: by its byte-order mark, as UTF-16
// when the bytes plainly say so, as UTF-8 or GBK by which reading is the more
// plausible text; and never a GBK list misread.
#include <gtest/gtest.h>

#include <fstream>

#include "AnsiCodePage.h"
#include "ListEncoding.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
struct ReadCase {
  const char* why;
  std::string bytes;
  std::u16string text;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.why; }

class ReadByMark : public testing::TestWithParam<ReadCase> {};

// A list file read whole: by its mark, as UTF-8 or in the ANSI code page.
TEST_P(ReadByMark, DecodesByMarkUtf8OrAnsi) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", GetParam().bytes);
  EXPECT_EQ(ReadFileText(U16(folder / "list.txt")), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    ReadFileText, ReadByMark,
    testing::Values(ReadCase{"OneAsciiLetter", "a", u"a"}, ReadCase{"Gbk", kZhongGuo + "\r\n" + kCiYu, u"中国\r\n词语"},
                    ReadCase{"Utf8WithoutAMark", Utf16ToUtf8(u"中国\r\n词语"), u"中国\r\n词语"},
                    ReadCase{"Utf8WithAMark", "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\r\n词语"), u"中国\r\n词语"},
                    ReadCase{"Utf16LeWithAMark", Utf16Bytes(u"中国", false, true), u"中国"},
                    ReadCase{"Utf16BeWithAMark", Utf16Bytes(u"中国", true, true), u"中国"},
                    ReadCase{"AMarkAndNothingElse", "\xEF\xBB\xBF", u""},
                    ReadCase{"GbkThatIsAlsoValidUtf8Shuo", "\xCB\xB5", u"说"},       // 说 = CB B5
                    ReadCase{"GbkWeiValidUtf8ForAlpha", "\xCE\xB1\r\n", u"伪\r\n"},  // 伪 = CE B1 = α
                    ReadCase{"LoneLeadByteAtTheEnd", kZhongGuo + "\xD6", u"中国?"},
                    ReadCase{"AsciiOnly", "abc\r\n", u"abc\r\n"}),
    WhyName());

// Every GBK ideograph, alone in a file and as a list with line breaks, reads
// as itself: the most a GBK list could be mistaken for UTF-8.
TEST(ListEncoding, NeverMisreadsAGbkList) {
  std::string list;
  std::u16string expected;
  int checked = 0, misread = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string c = AnsiToText(bytes);
      if (c.size() != 1 || c[0] < 0x4E00 || c[0] > 0x9FFF) continue;
      ++checked;
      if (DecodeWordList(bytes) != c && ++misread <= 5) ADD_FAILURE() << "misread " << Utf16ToUtf8(c);
      list += bytes + "\r\n";
      expected += c + u"\r\n";
    }
  }
  EXPECT_GT(checked, 20000);
  EXPECT_EQ(misread, 0);
  EXPECT_TRUE(DecodeWordList(list) == expected);
}

// Which encoding a list without a mark is read in, for bytes valid both as
// UTF-8 and as GBK (and a few that are only one). Each list is also read in
// pieces of 3 bytes, as a long list is read.
class EncodingDetection : public testing::TestWithParam<ReadCase> {};

TEST_P(EncodingDetection, ReadsTheMorePlausibleText) {
  const ReadCase& c = GetParam();
  EXPECT_TRUE(DecodeWordList(c.bytes) == c.text) << Utf16ToUtf8(DecodeWordList(c.bytes));
  WordList list = WordList::FromBytes(c.bytes, "empty", 3);
  std::u16string pieces;
  while (list.Next(pieces)) {
  }
  EXPECT_TRUE(pieces == c.text) << Utf16ToUtf8(pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EncodingDetection,
    testing::Values(
        // UTF-8 lists.
        ReadCase{"Utf8ChineseAndLatin1Word", "爸爸\nCafé\n", u"爸爸\nCafé\n"},
        ReadCase{"Utf8Latin1WordAlone", "Café\n", u"Café\n"},
        ReadCase{"Utf8UmlautInPinyin", "律师\tlü shi\n", u"律师\tlü shi\n"},
        ReadCase{"Utf8PinyinWithTones", "绿色\tlǜ sè\n", u"绿色\tlǜ sè\n"},
        ReadCase{"Utf8Latin1InsideAWord", "Pokémon\n宝可梦\nMüller\n", u"Pokémon\n宝可梦\nMüller\n"},
        ReadCase{"Utf8Emoji", "开心😀\n点赞👍\n", u"开心😀\n点赞👍\n"}, ReadCase{"Utf8EmojiAlone", "😀\n", u"😀\n"},
        ReadCase{"Utf8MiddleDotInAName", "奥黛丽·赫本\n", u"奥黛丽·赫本\n"},
        ReadCase{"Utf8GreekLetterInAWord", "α粒子\n", u"α粒子\n"},
        ReadCase{"Utf8FullWidthAndPunctuation", "Ａ股\n“引号”\n", u"Ａ股\n“引号”\n"},
        ReadCase{"Utf8ShortList", "中国\r\n词语", u"中国\r\n词语"},
        ReadCase{"Utf8LongListWithLatin", Repeated("咖啡\nCafé au lait\n", 1000),
                 Repeated(u"咖啡\nCafé au lait\n", 1000)},
        ReadCase{"Utf8LongListEndingInALoneLetter", Repeated("中国\n", 2000) + "é", Repeated(u"中国\n", 2000) + u"é"},
        // GBK lists whose bytes are also valid UTF-8.
        ReadCase{"GbkShuoAlone", "\xCB\xB5", u"说"}, ReadCase{"GbkWeiAlone", "\xCE\xB1\r\n", u"伪\r\n"},
        ReadCase{"GbkMaoAlone", "\xC3\xA8", u"猫"}, ReadCase{"GbkLuAlone", "\xC2\xB7", u"路"},
        ReadCase{"GbkShuoShuo", "\xCB\xB5\xCB\xB5\r\n", u"说说\r\n"},
        ReadCase{"GbkMaoTai", "\xC3\xA9\xCC\xA8\r\n", u"茅台\r\n"},
        ReadCase{"GbkList", "\xCB\xB5\r\n\xCE\xB1\r\n\xC3\xA8\r\n", u"说\r\n伪\r\n猫\r\n"},
        // Past the characters the decision is scored on (65,536 of each
        // reading): the scores of the first ones decide.
        ReadCase{"Utf8PastTheScoredCharacters", Repeated("中国\n", 40000), Repeated(u"中国\n", 40000)},
        ReadCase{"GbkPastTheScoredCharacters", Repeated("\xCB\xB5\r\n", 70000), Repeated(u"说\r\n", 70000)},
        ReadCase{"GbkLongList", Repeated("\xCB\xB5\xCB\xB5\r\n\xC3\xA9\xCC\xA8\r\n", 1000),
                 Repeated(u"说说\r\n茅台\r\n", 1000)},
        // GBK lists that cannot be UTF-8.
        ReadCase{"GbkInvalidUtf8", kZhongGuo + "\r\n" + kCiYu, u"中国\r\n词语"},
        ReadCase{"GbkAfterALongUtf8LookingHead", Repeated("\xCB\xB5\r\n", 3000) + kZhongGuo,
                 Repeated(u"说\r\n", 3000) + u"中国"}),
    WhyName());

// UTF-16 without a mark: 90 in 100 units of ASCII or CJK are enough, 89 are
// not (those bytes are then read in the ANSI code page, NULs and all).
TEST(ListEncoding, Utf16WithoutAMarkNeedsNineInTenPlausibleUnits) {
  auto bytes = [](size_t plausible, size_t other) {
    std::string b;
    for (size_t i = 0; i < plausible; ++i) b += std::string("a\0", 2);
    for (size_t i = 0; i < other; ++i) b += "\x01\x01";  // U+0101
    return b;
  };
  EXPECT_TRUE(DecodeWordList(bytes(90, 10)) == Repeated(u"a", 90) + Repeated(u"\u0101", 10));
  const std::string notUtf16 = bytes(89, 11);
  EXPECT_TRUE(DecodeWordList(notUtf16) == AnsiToText(notUtf16));
  EXPECT_EQ(DecodeWordList(notUtf16).size(), notUtf16.size());
}

TEST(ListEncoding, Utf16WithoutAMarkIsReadAsUtf16) {
  const std::u16string text = u"中国\r\n词语\r\nabc\r\n";
  EXPECT_EQ(DecodeWordList(Utf16Bytes(text, false)), text);
  EXPECT_EQ(DecodeWordList(Utf16Bytes(text, true)), text);
  // Through the whole run as well.
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16Bytes(u"中国\r\n词语", true));
  EXPECT_EQ(RunWindow(folder / "list.txt", folder / "out.dic").back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu");
}

// Real words, from the rime data the test command installs.
std::u16string RealWords(size_t count) {
  std::ifstream file("/usr/share/rime-data/luna_pinyin.dict.yaml");
  std::u16string words;
  std::string line;
  bool body = false;
  size_t n = 0;
  while (n < count && std::getline(file, line)) {
    if (line == "...") body = true;
    if (!body || line.empty() || line[0] == '#' || line == "...") continue;
    const std::u16string word = Utf8ToUtf16(line.substr(0, line.find('\t')));
    size_t lost = 0;
    TextToAnsi(word, &lost);
    if (lost) continue;
    words += word + u"\r\n";
    ++n;
  }
  return words;
}

TEST(ListEncoding, RealGbkAndUtf8ListsAreNotTakenForUtf16) {
  const std::u16string words = RealWords(3000);
  ASSERT_GT(words.size(), 4096u);  // more than the head the decision looks at
  EXPECT_EQ(DecodeWordList(TextToAnsi(words)), words);
  EXPECT_EQ(DecodeWordList(Utf16ToUtf8(words)), words);
  // Nor binary bytes that happen to hold NULs on both sides.
  const std::string both("a\0\0b", 4);
  EXPECT_EQ(DecodeWordList(both), std::u16string(u"a\0\0b", 4));
}
}  // namespace

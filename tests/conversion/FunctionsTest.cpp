// ReadFileText and WriteFileText: decoding of word lists, the failures with
// their descriptions, and the replace-only-after-a-complete-write rule.
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "ListEncoding.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
// The failure's description, or "" when the call succeeds.
template <typename F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

struct ReadCase {
  const char* why;
  std::string bytes;
  std::u16string text;
};

TEST(ReadFileText, DecodesByMarkUtf8OrAnsi) {
  const std::string gbk = kZhongGuo + "\r\n" + kCiYu;
  const std::string utf8 = Utf16ToUtf8(u"中国\r\n词语");
  const ReadCase cases[] = {
      {"one ASCII letter", "a", u"a"},
      {"GBK", gbk, u"中国\r\n词语"},
      {"UTF-8 without a mark", utf8, u"中国\r\n词语"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, u"中国\r\n词语"},
      {"UTF-16LE with a mark", std::string("\xFF\xFE\x2D\x4E\xFD\x56", 6), u"中国"},
      {"UTF-16BE with a mark", std::string("\xFE\xFF\x4E\x2D\x56\xFD", 6), u"中国"},
      {"a mark and nothing else", "\xEF\xBB\xBF", u""},
      {"GBK that is also valid UTF-8 (说 = CB B5)", "\xCB\xB5", u"说"},
      {"GBK 伪 (CE B1), valid UTF-8 for α", "\xCE\xB1\r\n", u"伪\r\n"},
      {"lone lead byte at the end", kZhongGuo + "\xD6", u"中国?"},
      {"ASCII only", "abc\r\n", u"abc\r\n"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    WriteBytes(folder / "list.txt", c.bytes);
    EXPECT_EQ(ReadFileText(U16(folder / "list.txt")), c.text) << c.why;
  }
}

// Every GBK ideograph, alone in a file and as a list with line breaks, reads
// as itself: the most a GBK list could be mistaken for UTF-8.
TEST(ReadFileText, NeverMisreadsAGbkList) {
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
struct Detection {
  const char* why;
  std::string bytes;
  std::u16string text;
};
void PrintTo(const Detection& c, std::ostream* os) { *os << c.why; }

std::string Repeated(const std::string& line, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += line;
  return out;
}

std::u16string Repeated(const std::u16string& line, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += line;
  return out;
}

class EncodingDetection : public testing::TestWithParam<Detection> {};

TEST_P(EncodingDetection, ReadsTheMorePlausibleText) {
  const Detection& c = GetParam();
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
        Detection{"Utf8ChineseAndLatin1Word", "爸爸\nCafé\n", u"爸爸\nCafé\n"},
        Detection{"Utf8Latin1WordAlone", "Café\n", u"Café\n"},
        Detection{"Utf8UmlautInPinyin", "律师\tlü shi\n", u"律师\tlü shi\n"},
        Detection{"Utf8PinyinWithTones", "绿色\tlǜ sè\n", u"绿色\tlǜ sè\n"},
        Detection{"Utf8Latin1InsideAWord", "Pokémon\n宝可梦\nMüller\n", u"Pokémon\n宝可梦\nMüller\n"},
        Detection{"Utf8Emoji", "开心😀\n点赞👍\n", u"开心😀\n点赞👍\n"}, Detection{"Utf8EmojiAlone", "😀\n", u"😀\n"},
        Detection{"Utf8MiddleDotInAName", "奥黛丽·赫本\n", u"奥黛丽·赫本\n"},
        Detection{"Utf8GreekLetterInAWord", "α粒子\n", u"α粒子\n"},
        Detection{"Utf8FullWidthAndPunctuation", "Ａ股\n“引号”\n", u"Ａ股\n“引号”\n"},
        Detection{"Utf8ShortList", "中国\r\n词语", u"中国\r\n词语"},
        Detection{"Utf8LongListWithLatin", Repeated("咖啡\nCafé au lait\n", 1000),
                  Repeated(u"咖啡\nCafé au lait\n", 1000)},
        Detection{"Utf8LongListEndingInALoneLetter", Repeated("中国\n", 2000) + "é", Repeated(u"中国\n", 2000) + u"é"},
        // GBK lists whose bytes are also valid UTF-8.
        Detection{"GbkShuoAlone", "\xCB\xB5", u"说"}, Detection{"GbkWeiAlone", "\xCE\xB1\r\n", u"伪\r\n"},
        Detection{"GbkMaoAlone", "\xC3\xA8", u"猫"}, Detection{"GbkLuAlone", "\xC2\xB7", u"路"},
        Detection{"GbkShuoShuo", "\xCB\xB5\xCB\xB5\r\n", u"说说\r\n"},
        Detection{"GbkMaoTai", "\xC3\xA9\xCC\xA8\r\n", u"茅台\r\n"},
        Detection{"GbkList", "\xCB\xB5\r\n\xCE\xB1\r\n\xC3\xA8\r\n", u"说\r\n伪\r\n猫\r\n"},
        // Past the characters the decision is scored on (65,536 of each
        // reading): the scores of the first ones decide.
        Detection{"Utf8PastTheScoredCharacters", Repeated("中国\n", 40000), Repeated(u"中国\n", 40000)},
        Detection{"GbkPastTheScoredCharacters", Repeated("\xCB\xB5\r\n", 70000), Repeated(u"说\r\n", 70000)},
        Detection{"GbkLongList", Repeated("\xCB\xB5\xCB\xB5\r\n\xC3\xA9\xCC\xA8\r\n", 1000),
                  Repeated(u"说说\r\n茅台\r\n", 1000)},
        // GBK lists that cannot be UTF-8.
        Detection{"GbkInvalidUtf8", kZhongGuo + "\r\n" + kCiYu, u"中国\r\n词语"},
        Detection{"GbkAfterALongUtf8LookingHead", Repeated("\xCB\xB5\r\n", 3000) + kZhongGuo,
                  Repeated(u"说\r\n", 3000) + u"中国"}),
    WhyName());

// UTF-16 without a mark: 90 in 100 units of ASCII or CJK are enough, 89 are
// not (those bytes are then read in the ANSI code page, NULs and all).
TEST(ReadFileText, Utf16WithoutAMarkNeedsNineInTenPlausibleUnits) {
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

TEST(ReadFileText, FailsNamingTheFile) {
  TempFolder folder;
  WriteBytes(folder / "empty.txt", "");
  fs::create_directory(folder / "dir");
  const std::string base = folder.path().u8string() + static_cast<char>(fs::path::preferred_separator);
  const struct {
    const char* why;
    std::string name;
    std::string description;
  } cases[] = {
      {"missing file", "missing.txt", "找不到词条文件 " + base + "missing.txt"},
      {"zero bytes", "empty.txt", "词条文件 " + base + "empty.txt 是空的（0 字节），没有可读取的内容"},
      {"a folder", "dir", "无法打开词条文件 " + base + "dir：这是一个文件夹"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf([&] { ReadFileText(U16(folder / c.name)); }), c.description) << c.why;
  EXPECT_EQ(FailureOf([] { ReadFileText(u""); }), "找不到词条文件 ");
}

TEST(WriteFileText, WritesAnsiWithoutMarkOrAddedLineBreak) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  WriteBytes(out, std::string(1000, 'x'));  // longer old content leaves no trace
  size_t lost = 9;
  WriteFileText(U16(out), u"中国 zhong guo\r\nab", &lost);
  EXPECT_EQ(ReadBytes(out), kZhongGuo + " zhong guo\r\nab");
  EXPECT_EQ(lost, 0u);
  WriteFileText(U16(out), u"\u00B2中", &lost);
  EXPECT_EQ(ReadBytes(out), "?\xD6\xD0");
  EXPECT_EQ(lost, 1u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

// Every unwritable target fails before anything is created or changed, and
// no temporary file stays behind.
TEST(WriteFileText, UnwritableTargetsFailAndChangeNothing) {
  TempFolder folder;
  WriteBytes(folder / "locked.dic", "old");
  MakeReadOnly(folder / "locked.dic");
  fs::create_directory(folder / "dir");
  const std::string base = folder.path().u8string() + static_cast<char>(fs::path::preferred_separator);
  const std::string missingFolder = base + "nofolder";
  const struct {
    const char* why;
    std::u16string path;
    std::string description;
  } cases[] = {
      {"empty path", u"", "没有指定要写入的辞典文件"},
      {"missing folder", U16(folder / "nofolder" / "out.dic"),
       "无法写入辞典文件 " + (folder / "nofolder" / "out.dic").u8string() + "：文件夹 " + missingFolder + " 不存在"},
      {"read-only file", U16(folder / "locked.dic"), "无法写入辞典文件 " + base + "locked.dic：文件是只读的"},
      {"a folder", U16(folder / "dir"), "无法写入辞典文件 " + base + "dir：这是一个文件夹"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FailureOf([&] { WriteFileText(c.path, u"中国 zhong guo"); }), c.description) << c.why;
  EXPECT_EQ(ReadBytes(folder / "locked.dic"), "old");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dir", "locked.dic"}));
  EXPECT_TRUE(fs::is_empty(folder / "dir"));
}

#ifndef _WIN32
// The disk refuses the write (here a file size limit): the old dictionary
// stays whole and the temporary file goes.
TEST(WriteFileText, FailedWriteKeepsTheOldDictionary) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  WriteBytes(out, "old dictionary");
  std::string description;
  {
    const auto limit = LimitFileSize(8);
    description = FailureOf([&] { WriteFileText(U16(out), std::u16string(100, u'x')); });
  }
  EXPECT_EQ(description, "写入辞典文件 " + out.u8string() + " 失败：文件太大");
  EXPECT_EQ(ReadBytes(out), "old dictionary");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

// Files are closed on every path, failures included.
TEST(Functions, LeaveNoFileOpen) {
  auto openFiles = [] {
    size_t n = 0;
    for (auto& entry : fs::directory_iterator("/proc/self/fd")) n += entry.is_symlink();
    return n;
  };
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  fs::create_directory(folder / "dir");
  const size_t before = openFiles();
  ReadFileText(U16(folder / "list.txt"));
  WriteFileText(U16(folder / "out.dic"), u"x");
  FailureOf([&] { ReadFileText(U16(folder / "dir")); });
  FailureOf([&] { WriteFileText(U16(folder / "dir"), u"x"); });
  {
    const auto limit = LimitFileSize(1);
    FailureOf([&] { WriteFileText(U16(folder / "out.dic"), u"xyz"); });
  }
  EXPECT_EQ(openFiles(), before);
}
#endif
}  // namespace

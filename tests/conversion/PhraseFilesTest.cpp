// The phrase table and the user's files of corrections, as files: how
// they are read, what they may hold, and how a bad one fails.
#include <gtest/gtest.h>

#include "PhraseReadings.h"
#include "PhraseReadingsTestSupport.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;
using namespace lorvane::phrase_test;

namespace {
TEST(PhraseReadings, UserCorrectionsWinInBothModes) {
  PhraseReadings r = FromTable("行\txing\t700\thang\n银行\tyin hang\t900\n");
  r.AddUserText(
      u"# mine\n"
      u"银行\tyin xing\n"      // replaces the table's word
      u"重庆\tChong2 qing4\n"  // any case, tone numbers
      u"绿\tlü\n"              // ü, one character
      u"略略\tlve lue\r\n"     // CR LF, lve
      u"\n",
      "mine.txt");
  EXPECT_EQ(4u, r.UserEntries());
  const struct {
    const char16_t* word;
    const char* charMode;
    const char* phraseMode;
  } cases[] = {
      {u"银行", "yin xing", "yin xing"},
      {u"重庆", "chong qing", "chong qing"},
      {u"重庆银行", "chong qing yin xing", "chong qing yin xing"},  // inside longer words too
      {u"绿色", "lv se", "lv se"},
      {u"略略", "lue lue", "lue lue"},
      {u"行", "hang", "xing?"},  // the user said nothing of it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    EXPECT_EQ(c.charMode, Reading(r, c.word, ReadingMode::Char));
    EXPECT_EQ(c.phraseMode, Reading(r, c.word, ReadingMode::Phrase));
  }
  // A later file wins over an earlier one.
  r.AddUserText(u"银行\tyin hang\n", "later.txt");
  EXPECT_EQ("yin hang", Reading(r, u"银行", ReadingMode::Char));
}

// A malformed line of the user's: the file, and a part of the failure's
// description.
struct MalformedLine {
  const char* why;
  const char16_t* text;
  const char* message;
};
void PrintTo(const MalformedLine& c, std::ostream* os) { *os << c.why; }

class MalformedUserLines : public testing::TestWithParam<MalformedLine> {};

TEST_P(MalformedUserLines, NameTheirLineAndAddNothing) {
  const MalformedLine& c = GetParam();
  PhraseReadings r;
  const std::string message = FailureOf([&] { r.AddUserText(c.text, "mine.txt"); });
  EXPECT_NE(std::string::npos, message.find(std::string("短语文件 mine.txt ") + c.message)) << message;
  EXPECT_EQ(0u, r.UserEntries());
  EXPECT_EQ("yin hang", Reading(r, u"银行", ReadingMode::Char)) << "nothing of the file was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedUserLines,
    testing::Values(
        MalformedLine{"NoTab", u"银行\tyin hang\n重庆 chong qing\n", "第 2 行有误（应为 词<TAB>拼音，没有 TAB）"},
        MalformedLine{"SyllableCount", u"重庆\tchong\n", "第 1 行有误（词有 2 个字，拼音有 1 个音节）"},
        MalformedLine{"NoSuchSyllable", u"\n\n谁\tshei\n", "第 3 行有误（“shei”不是拼音库里的音节）"},
        MalformedLine{"NoWord", u"\tyin\n", "第 1 行有误（TAB 前没有词）"},
        MalformedLine{"NoSyllables", u"银行\t\n", "第 1 行有误（没有拼音）"},
        MalformedLine{"TwoTabs", u"银行\tyin\thang\n",
                      "第 1 行有误（应为 词<TAB>拼音，词里不能有空格，也只能有一个 TAB）"},
        MalformedLine{"OutsideTheBasicPlane", u"\U00020000\tyi\n", "第 1 行有误（词中有无法逐字注音的字符）"},
        // Comment and blank lines count.
        MalformedLine{"LinesCounted", u"# mine\r\n\r\n银行\tyin hang\n\n# x\n重庆 chong qing\n",
                      "第 6 行有误（应为 词<TAB>拼音，没有 TAB）"}),
    WhyName());

// A comment after the syllables, behind a TAB or a space, as the review
// list writes its other readings; a '#' stuck to a syllable is no comment.
struct CommentedLine {
  const char* why;
  const char16_t* text;
  const char* reading;  // of 银行 in char mode; empty: the line is refused
};
void PrintTo(const CommentedLine& c, std::ostream* os) { *os << c.why; }

class UserLinesWithComments : public testing::TestWithParam<CommentedLine> {};

TEST_P(UserLinesWithComments, AreReadUpToTheComment) {
  const CommentedLine& c = GetParam();
  PhraseReadings r;
  const std::string failure = FailureOf([&] { r.AddUserText(c.text, "review.txt"); });
  if (*c.reading) {
    EXPECT_EQ("", failure);
    EXPECT_EQ(c.reading, Reading(r, u"银行", ReadingMode::Char));
  } else {
    EXPECT_NE(std::string::npos, failure.find("短语文件 review.txt 第 1 行有误")) << failure;
  }
}

INSTANTIATE_TEST_SUITE_P(Comments, UserLinesWithComments,
                         testing::Values(CommentedLine{"ReviewListLine", u"银行\tyin xing\t# 其他读音：行 hang\r\n",
                                                       "yin xing"},
                                         CommentedLine{"AfterASpace", u"银行\tyin xing # mine\n", "yin xing"},
                                         CommentedLine{"EmptyComment", u"银行\tyin xing\t#\n", "yin xing"},
                                         CommentedLine{"TabsInTheComment", u"银行\tyin xing \t # a\tb\n", "yin xing"},
                                         CommentedLine{"StuckToASyllable", u"银行\tyin xing#mine\n", ""},
                                         CommentedLine{"TextWithoutHash", u"银行\tyin xing\tmine\n", ""},
                                         CommentedLine{"OnlyAComment", u"银行\t# yin xing\n", ""}),
                         WhyName());

TEST(PhraseReadings, UserFilesInUtf8OrGbk) {
  TempFolder folder;
  WriteBytes(folder / "utf8.txt", "\xEF\xBB\xBF\xE9\x93\xB6\xE8\xA1\x8C\tyin xing\n");  // 银行, with a mark
  WriteBytes(folder / "gbk.txt", "\xD6\xD8\xC7\xEC\tchong qing\r\n");                   // 重庆
  PhraseReadings r;
  r.AddUserFile(U16(folder / "utf8.txt"));
  r.AddUserFile(U16(folder / "gbk.txt"));
  EXPECT_EQ("yin xing", Reading(r, u"银行", ReadingMode::Char));
  EXPECT_EQ("chong qing", Reading(r, u"重庆", ReadingMode::Char));
  const std::string missing = FailureOf([&] { r.AddUserFile(U16(folder / "none.txt")); });
  EXPECT_NE(std::string::npos, missing.find("none.txt")) << missing;
}

// A phrases file as an editor may save it: with the byte-order mark of UTF-8
// or UTF-16, or empty. The shipped table's place (phrases.txt) and the
// user's files (--phrases) read them alike.
struct PhrasesFile {
  const char* why;
  std::string bytes;
  size_t entries;
};
void PrintTo(const PhrasesFile& c, std::ostream* os) { *os << c.why; }

std::string Utf16Bytes(const std::u16string& text, bool big) {
  std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += big ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

class PhrasesFiles : public testing::TestWithParam<PhrasesFile> {};

TEST_P(PhrasesFiles, AreReadAsTable) {
  const PhrasesFile& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "phrases.txt", c.bytes);
  PhraseReadings r;
  ASSERT_EQ("", FailureOf([&] { r.LoadTable(folder / "phrases.txt"); }));
  EXPECT_EQ(c.entries, r.TableEntries());
  EXPECT_EQ(c.entries ? "yin xing" : "yin hang", Reading(r, u"银行", ReadingMode::Phrase));
}

TEST_P(PhrasesFiles, AreReadAsCorrections) {
  const PhrasesFile& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "mine.txt", c.bytes);
  PhraseReadings r;
  ASSERT_EQ("", FailureOf([&] { r.AddUserFile(U16(folder / "mine.txt")); }));
  EXPECT_EQ(c.entries, r.UserEntries());
  EXPECT_EQ(c.entries ? "yin xing" : "yin hang", Reading(r, u"银行", ReadingMode::Char));
}

INSTANTIATE_TEST_SUITE_P(Marks, PhrasesFiles,
                         testing::Values(PhrasesFile{"Utf8", "银行\tyin xing\n", 1},
                                         PhrasesFile{"Utf8Mark", "\xEF\xBB\xBF银行\tyin xing\r\n", 1},
                                         PhrasesFile{"Utf16LeMark", Utf16Bytes(u"银行\tyin xing\r\n", false), 1},
                                         PhrasesFile{"Utf16BeMark", Utf16Bytes(u"银行\tyin xing\n", true), 1},
                                         PhrasesFile{"Empty", "", 0}, PhrasesFile{"MarkOnly", "\xEF\xBB\xBF", 0}),
                         WhyName());

// A short UTF-8 file whose bytes are also GBK is read as the UTF-8 it is:
// ü makes no GBK of it.
TEST(PhraseReadings, ShortUtf8FilesWithLatinLettersAreUtf8) {
  TempFolder folder;
  WriteBytes(folder / "mine.txt", "律师\tlü shi\n");
  PhraseReadings r;
  ASSERT_EQ("", FailureOf([&] { r.AddUserFile(U16(folder / "mine.txt")); }));
  EXPECT_EQ("lv shi", Reading(r, u"律师", ReadingMode::Char));
}

// A file that cannot be read is named by its role, never as a word list.
TEST(PhraseReadings, FilesThatCannotBeReadAreNamedByTheirRole) {
  TempFolder folder;
  fs::create_directory(folder / "dir");
  const std::string base = folder.path().u8string() + static_cast<char>(fs::path::preferred_separator);
  PhraseReadings r;
  EXPECT_EQ("找不到短语文件 " + base + "none.txt", FailureOf([&] { r.AddUserFile(U16(folder / "none.txt")); }));
  EXPECT_EQ("无法打开短语文件 " + base + "dir：这是一个文件夹", FailureOf([&] { r.AddUserFile(U16(folder / "dir")); }));
  EXPECT_EQ("找不到拼音短语表 " + base + "phrases.txt", FailureOf([&] { r.LoadTable(folder / "phrases.txt"); }));
  EXPECT_EQ("无法打开拼音短语表 " + base + "dir：这是一个文件夹", FailureOf([&] { r.LoadTable(folder / "dir"); }));
}

// A broken table line: the table, and a part of the failure's description.
struct BrokenTable {
  const char* why;
  const char* table;
  const char* message;
};
void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.why; }

class BrokenTables : public testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenTables, FailNamingTheLine) {
  const std::string message = FailureOf([&] { FromTable(GetParam().table); });
  EXPECT_NE(std::string::npos, message.find(GetParam().message)) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenTables,
    testing::Values(BrokenTable{"NoSyllables", "行\txing\t700\n银行\n",
                                "拼音短语表 fixture 第 2 行有误：应为 文字<TAB>拼音[<TAB>代价[<TAB>标记[<TAB>位置]]]"},
                    BrokenTable{"SixFields", "行\txing\t700\thang\tb\tx\n", "第 1 行有误：应为 文字<TAB>拼音"},
                    BrokenTable{"PlacesOnAWord", "银行\tyin hang\t900\t?\tb\n", "第 1 行有误：词的标记只能是 ?"},
                    BrokenTable{"SyllableCount", "银行\tyin\t900\n", "第 1 行有误：拼音的音节数与字数不同"},
                    BrokenTable{"WordMark", "银行\tyin hang\t900\t=\n", "第 1 行有误：词的标记只能是 ?"},
                    BrokenTable{"NoSuchSyllable", "行\txing\t700\tr\n", "第 1 行有误：“r”不是拼音库里的音节"},
                    BrokenTable{"PlaceLetter", "行\txing\t700\thang\tx\n", "第 1 行有误：位置应为 b、m、e 的组合或 -"},
                    BrokenTable{"PlaceTwice", "行\txing\t700\thang\tbb\n", "第 1 行有误：位置应为 b、m、e 的组合或 -"},
                    BrokenTable{"NoPlace", "行\txing\t700\thang\t\n", "第 1 行有误：位置应为 b、m、e 的组合或 -"},
                    BrokenTable{"CostText", "行\txing\tlow\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
                    BrokenTable{"CostTooHigh", "行\txing\t65536\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
                    BrokenTable{"CostNegative", "行\txing\t-1\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
                    BrokenTable{"CostEmpty", "行\txing\t\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
                    // Comment and blank lines count.
                    BrokenTable{"LinesCounted", "# c\n\n行\txing\t700\n\r\n# d\n银行\tyin\n",
                                "拼音短语表 fixture 第 6 行有误"}),
    WhyName());

TEST(PhraseReadings, AMissingTableIsNamed) {
  TempFolder folder;
  const std::string missing = FailureOf([&] { PhraseReadings().LoadTable(folder / "phrases.txt"); });
  EXPECT_NE(std::string::npos, missing.find("phrases.txt")) << missing;
}
}  // namespace

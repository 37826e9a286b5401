// Words read as wholes: the shipped table beside the program, small tables
// that show one rule each, and the user's corrections.
#include <gtest/gtest.h>

#include "Failure.h"
#include "GetPY.h"
#include "PhraseReadings.h"
#include "TestSupport.h"
#include "TextUtf8.h"

namespace {
// The word's syllables as a line would carry them, the library answering
// where the readings leave it (slot 0); a doubtful character is marked '?'.
std::string Reading(const PhraseReadings& readings, const std::u16string& word, ReadingMode mode) {
  std::vector<CharReading> out;
  readings.Read(word, mode, out);
  std::string text;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i) text += ' ';
    text += out[i].slot ? std::string(PhraseReadings::Syllable(out[i].slot))
                        : Utf16ToUtf8(GetPY(std::u16string(1, word[i]))).substr(1);
    if (out[i].doubtful) text += '?';
  }
  return text;
}

const PhraseReadings& Shipped() {
  static const PhraseReadings readings = [] {
    PhraseReadings r;
    r.LoadTable(PhraseReadings::ShippedTable());
    return r;
  }();
  return readings;
}

PhraseReadings FromTable(const std::string& table) {
  PhraseReadings r;
  r.LoadTableText(table, "fixture");
  return r;
}

std::string FailureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

TEST(PhraseReadings, HardWordsInBothModes) {
  const struct {
    const char16_t* word;
    const char* charMode;  // the library's answer, character by character
    const char* phraseMode;
  } cases[] = {
      {u"行政", "hang zheng", "xing zheng"},
      {u"银行", "yin hang", "yin hang"},
      {u"重庆", "zhong qing", "chong qing"},
      {u"重要", "zhong yao", "zhong yao"},
      {u"长大", "chang da", "zhang da"},
      {u"长城", "chang cheng", "chang cheng"},
      {u"调整", "diao zheng", "tiao zheng"},
      {u"音乐", "yin le", "yin yue"},
      {u"快乐", "kuai le", "kuai le"},
      {u"觉得", "jiao de", "jue de"},
      {u"睡觉", "shui jiao", "shui jiao"},
      {u"了解", "le jie", "liao jie"},
      {u"好了", "hao le", "hao le"},
      {u"还是", "hai shi", "hai shi"},
      {u"还款", "hai kuan", "huan kuan"},
      // Words the table cannot have seen: known phrases inside them, then
      // each character's default in words (许 xu, 骑 qi, 页 ye, 厌 yan).
      {u"重庆火锅店", "zhong qing huo guo dian", "chong qing huo guo dian"},
      {u"音乐课本", "yin le ke ben", "yin yue ke ben"},
      {u"银行卡号", "yin hang ka hao", "yin hang ka hao"},
      {u"重庆长大", "zhong qing chang da", "chong qing zhang da"},
      {u"还款日期", "hai kuan ri qi", "huan kuan ri qi"},
      {u"允许骑车", "yun hu ji che", "yun xu qi che"},
      {u"网页", "wang xie", "wang ye"},
      {u"厌学", "ya xue", "yan xue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    EXPECT_EQ(c.charMode, Reading(Shipped(), c.word, ReadingMode::Char));
    EXPECT_EQ(c.phraseMode, Reading(Shipped(), c.word, ReadingMode::Phrase));
  }
}

TEST(PhraseReadings, ShippedTableMarksDoubtfulDefaults) {
  // 行 reads xing or hang; a word the table has never seen rests on the
  // default and says so, a known one does not.
  EXPECT_EQ("xing? ka fei", Reading(Shipped(), u"行咖啡", ReadingMode::Phrase));
  EXPECT_NE(std::string::npos, Shipped().OtherReadings(u'行').find("hang"));
  EXPECT_EQ("", Shipped().OtherReadings(u'中'));
  EXPECT_EQ("yin hang", Reading(Shipped(), u"银行", ReadingMode::Phrase));
  EXPECT_EQ("hang zheng", Reading(Shipped(), u"行政", ReadingMode::Char)) << "never doubtful in char mode";
}

TEST(PhraseReadings, RulesOfTheTable) {
  const PhraseReadings r = FromTable(
      "# a comment\n"
      "行\txing\thang\n"
      "长\tchang\tzhang\n"
      "银行\tyin hang\n"
      "行长\thang zhang\t=\n"
      "银行行长\tyin hang hang zhang\n"
      "长城\tchang cheng\n");
  const struct {
    const char16_t* word;
    const char* phrase;
  } cases[] = {
      {u"银行行长", "yin hang hang zhang"},   // the whole word first
      {u"行长", "hang zhang"},                // a whole-only word, whole
      {u"副行长", "fu xing? chang?"},         // ... but never inside a longer one
      {u"银行家", "yin hang jia"},            // the longest phrase inside
      {u"长城银行", "chang cheng yin hang"},  // phrases one after another
      {u"行", "xing?"},                       // a character alone: its default, doubtful
      {u"中", "zhong"},                       // nothing known: the library's answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    EXPECT_EQ(c.phrase, Reading(r, c.word, ReadingMode::Phrase));
  }
  EXPECT_EQ("yin hang hang chang", Reading(r, u"银行行长", ReadingMode::Char)) << "char mode ignores the table";
  EXPECT_EQ(6u, r.TableEntries());
}

TEST(PhraseReadings, UserCorrectionsWinInBothModes) {
  PhraseReadings r = FromTable("行\txing\thang\n银行\tyin hang\n");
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

TEST(PhraseReadings, MalformedUserLinesNameTheirLineAndAddNothing) {
  const struct {
    const char16_t* text;
    const char* message;  // a part of the failure's description
  } cases[] = {
      {u"银行\tyin hang\n重庆 chong qing\n", "第 2 行有误（应为 词<TAB>拼音，没有 TAB）"},
      {u"重庆\tchong\n", "第 1 行有误（词有 2 个字，拼音有 1 个音节）"},
      {u"\n\n谁\tshei\n", "第 3 行有误（“shei”不是拼音库里的音节）"},
      {u"\tyin\n", "第 1 行有误（TAB 前没有词）"},
      {u"银行\t\n", "第 1 行有误（没有拼音）"},
      {u"银行\tyin\thang\n", "第 1 行有误（应为 词<TAB>拼音，词里不能有空格，也只能有一个 TAB）"},
      {u"\U00020000\tyi\n", "第 1 行有误（词中有无法逐字注音的字符）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    PhraseReadings r;
    const std::string message = FailureOf([&] { r.AddUserText(c.text, "mine.txt"); });
    EXPECT_NE(std::string::npos, message.find(std::string("短语文件 mine.txt ") + c.message)) << message;
    EXPECT_EQ(0u, r.UserEntries());
    EXPECT_EQ("yin hang", Reading(r, u"银行", ReadingMode::Char)) << "nothing of the file was taken";
  }
}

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

// How a user's line may spell a word and its syllables: each line alone in
// a file of corrections, and the word's reading that results.
struct UserLine {
  const char* why;
  std::u16string text;
  std::u16string word;
  std::string reading;
};
void PrintTo(const UserLine& c, std::ostream* os) { *os << c.why; }

class UserLines : public testing::TestWithParam<UserLine> {};

TEST_P(UserLines, ReadAsTheUserMeant) {
  const UserLine& c = GetParam();
  PhraseReadings r;
  ASSERT_EQ("no failure", FailureOf([&] { r.AddUserText(c.text, "mine.txt"); }));
  EXPECT_EQ(c.reading, Reading(r, c.word, ReadingMode::Char));
  EXPECT_EQ(1u, r.UserEntries());
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, UserLines,
    testing::Values(UserLine{"NveForNue", u"虐待\tnve dai\n", u"虐待", "nue dai"},
                    UserLine{"LveForLue", u"略\tlve\n", u"略", "lue"}, UserLine{"UmlautE", u"虐\tnüe\n", u"虐", "nue"},
                    UserLine{"Umlaut", u"女\tnü\n", u"女", "nv"}, UserLine{"CapitalUmlaut", u"驴\tLÜ\n", u"驴", "lv"},
                    UserLine{"UColon", u"驴\tlu:\n", u"驴", "lv"},
                    UserLine{"CaseAndTone", u"行\tXING2\n", u"行", "xing"},
                    UserLine{"SpacesBeforeTheTab", u"银行  \tyin hang\n", u"银行", "yin hang"},
                    UserLine{"SpacesAroundEverything", u"  银行\t yin  hang  \r\n", u"银行", "yin hang"},
                    UserLine{"IndentedComment", u"  # 银行\tyin xing\n银行\tyin hang\n", u"银行", "yin hang"},
                    UserLine{"CommentAfterATab", u"#\t银行\tyin xing\n行\thang\n", u"行", "hang"}),
    WhyName());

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
  ASSERT_EQ("no failure", FailureOf([&] { r.LoadTable(folder / "phrases.txt"); }));
  EXPECT_EQ(c.entries, r.TableEntries());
  EXPECT_EQ(c.entries ? "yin xing" : "yin hang", Reading(r, u"银行", ReadingMode::Phrase));
}

TEST_P(PhrasesFiles, AreReadAsCorrections) {
  const PhrasesFile& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "mine.txt", c.bytes);
  PhraseReadings r;
  ASSERT_EQ("no failure", FailureOf([&] { r.AddUserFile(U16(folder / "mine.txt")); }));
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
  ASSERT_EQ("no failure", FailureOf([&] { r.AddUserFile(U16(folder / "mine.txt")); }));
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

TEST(PhraseReadings, BrokenTablesFailNamingTheLine) {
  const struct {
    const char* table;
    const char* message;
  } cases[] = {
      {"行\txing\n银行\n", "拼音短语表 fixture 第 2 行有误：应为 文字<TAB>拼音[<TAB>标记]"},
      {"银行\tyin\n", "第 1 行有误：拼音的音节数与字数不同"},
      {"银行\tyin hang\t*\n", "第 1 行有误：词的标记只能是 ="},
      {"行\txing\tr\n", "第 1 行有误：“r”不是拼音库里的音节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string message = FailureOf([&] { FromTable(c.table); });
    EXPECT_NE(std::string::npos, message.find(c.message)) << message;
  }
  TempFolder folder;
  const std::string missing = FailureOf([&] { PhraseReadings().LoadTable(folder / "phrases.txt"); });
  EXPECT_NE(std::string::npos, missing.find("phrases.txt")) << missing;
}
}  // namespace

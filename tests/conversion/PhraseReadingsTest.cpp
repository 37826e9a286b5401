// Words read as wholes: the shipped table beside the program, small tables
// that show one rule each, and the user's corrections.
#include <gtest/gtest.h>

#include "Failure.h"
#include "GetPY.h"
#include "PhraseReadings.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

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

// A hard word: how the library reads it character by character, and how
// phrase mode reads it (a doubtful character marked '?').
struct HardWord {
  const char16_t* word;
  const char* charMode;
  const char* phraseMode;
};

void PrintTo(const HardWord& c, std::ostream* os) { *os << Utf16ToUtf8(c.word); }

class HardWords : public testing::TestWithParam<HardWord> {};

TEST_P(HardWords, ReadRightInBothModes) {
  const HardWord& c = GetParam();
  EXPECT_EQ(c.charMode, Reading(Shipped(), c.word, ReadingMode::Char));
  EXPECT_EQ(c.phraseMode, Reading(Shipped(), c.word, ReadingMode::Phrase));
}

const HardWord kHardWords[] = {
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
    {u"还钱", "hai qian", "huan qian"},
    {u"便宜", "bian yi", "pian yi"},
    {u"会计", "hui ji", "kuai ji"},
    {u"角色", "jiao se", "jue se"},
    {u"给予", "gei yu", "ji yu"},
    {u"大夫", "da fu", "dai fu"},
    {u"一行人", "yi hang ren", "yi xing ren"},
    {u"音乐会", "yin le hui", "yin yue hui"},
    {u"长大成人", "chang da cheng ren", "zhang da cheng ren"},
    {u"重庆火锅", "zhong qing huo guo", "chong qing huo guo"},
    // Mainland readings, where the Rime tables carry Taiwan or old ones
    // (shou ji, mao pei, bu shai, tie ji) or a character's variant (zou, ba).
    {u"熟记", "shu ji", "shu ji"},
    {u"毛坯", "mao pi", "mao pi"},
    {u"不杀", "bu sha", "bu sha"},
    {u"铁骑", "tie ji", "tie qi"},
    {u"胡诌", "hu zhou", "hu zhou"},
    {u"铙钹", "nao bo", "nao bo"},
    // Words split the way they are used, not by the longest match: known
    // words inside longer unknown ones.
    {u"的历史", "de li shi", "de li shi"},
    {u"家长会", "jia chang hui", "jia zhang hui"},
    {u"银行行长", "yin hang hang chang", "yin hang hang zhang"},
    {u"行长们", "hang chang men", "hang zhang men"},
    {u"副行长", "fu hang chang", "fu hang zhang"},
    {u"国家长期", "guo jia chang qi", "guo jia chang qi"},
    {u"重庆火锅店", "zhong qing huo guo dian", "chong qing huo guo dian"},
    {u"音乐课本", "yin le ke ben", "yin yue ke ben"},
    {u"银行卡号", "yin hang ka hao", "yin hang ka hao"},
    {u"重庆长大", "zhong qing chang da", "chong qing zhang da"},
    {u"还款日期", "hai kuan ri qi", "huan kuan ri qi"},
    // No source knows 调走: 调 rests on its default in words (tiao, as in
    // 调整), and the word goes on the review list with diao.
    {u"调走了", "diao zou le", "tiao? zou le"},
    // Each character's default in words (许 xu, 骑 qi, 页 ye, 厌 yan).
    {u"允许骑车", "yun hu ji che", "yun xu qi che"},
    {u"网页", "wang xie", "wang ye"},
    {u"厌学", "ya xue", "yan xue"},
};
INSTANTIATE_TEST_SUITE_P(Shipped, HardWords, testing::ValuesIn(kHardWords));

TEST(PhraseReadings, ShippedTableMarksDoubtfulDefaults) {
  // 行 reads xing or hang; a word the table has never seen rests on the
  // default and says so, a known one does not.
  EXPECT_EQ("xing? ka fei", Reading(Shipped(), u"行咖啡", ReadingMode::Phrase));
  EXPECT_NE(std::string::npos, Shipped().OtherReadings(u'行').find("hang"));
  EXPECT_EQ("", Shipped().OtherReadings(u'中'));
  // Other than the reading written: the default first.
  EXPECT_EQ("xing", Shipped().OtherReadings(u'行', PhraseReadings::SlotOf("hang")));
  EXPECT_EQ("hang", Shipped().OtherReadings(u'行', PhraseReadings::SlotOf("xing")));
  EXPECT_EQ("xiao", Shipped().OtherReadings(u'校', PhraseReadings::SlotOf("jiao")));
  EXPECT_EQ("yin hang", Reading(Shipped(), u"银行", ReadingMode::Phrase));
  EXPECT_EQ("hang zheng", Reading(Shipped(), u"行政", ReadingMode::Char)) << "never doubtful in char mode";
  // Words only the Rime tables give, with a reading rare in Mainland use,
  // are doubtful (校本 is xiao ben); so are words resting on them.
  EXPECT_EQ("jiao? ben", Reading(Shipped(), u"校本", ReadingMode::Phrase));
  EXPECT_EQ("jiao? ben ke cheng", Reading(Shipped(), u"校本课程", ReadingMode::Phrase));
  EXPECT_EQ("shou? du", Reading(Shipped(), u"熟读", ReadingMode::Phrase));
}

// A small table whose costs show the split: the one with the least total
// cost wins, not the longest match.
const char kRulesTable[] =
    "# a comment\n"
    "行\txing\t700\thang\n"
    "长\tchang\t700\tzhang\n"
    "的\tde\t300\n"
    "会\thui\t600\n"
    "历\tli\t900\n"
    "史\tshi\t900\n"
    "银行\tyin hang\t900\n"
    "行长\thang zhang\t1100\n"
    "银行行长\tyin hang hang zhang\t1400\n"
    "长城\tchang cheng\t1000\n"
    "的历\tdi li\t1400\n"
    "历史\tli shi\t800\n"
    "家长\tjia zhang\t900\n"
    "长会\tzhang hui\t1400\t?\n";

struct Rule {
  const char16_t* word;
  const char* phrase;
  const char* why;
};

void PrintTo(const Rule& c, std::ostream* os) { *os << Utf16ToUtf8(c.word); }

class RulesOfTheTable : public testing::TestWithParam<Rule> {};

TEST_P(RulesOfTheTable, PhraseMode) {
  static const PhraseReadings r = FromTable(kRulesTable);
  EXPECT_EQ(GetParam().phrase, Reading(r, GetParam().word, ReadingMode::Phrase)) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, RulesOfTheTable,
    testing::Values(Rule{u"银行行长", "yin hang hang zhang", "the whole word first"},
                    Rule{u"行长", "hang zhang", "a word, whole"},
                    Rule{u"副行长", "fu hang zhang", "a known word inside a longer one"},
                    Rule{u"行长们", "hang zhang men", "... with an affix after it"},
                    Rule{u"银行家", "yin hang jia", "a phrase, then a character"},
                    Rule{u"长城银行", "chang cheng yin hang", "phrases one after another"},
                    Rule{u"的历史", "de li shi", "de (300) + li shi (800) beats di li (1400) + shi (900)"},
                    Rule{u"行长城", "xing? chang cheng", "xing (700) + chang cheng (1000) beats hang zhang + cheng"},
                    Rule{u"家长会", "jia zhang hui", "jia zhang (900) + hui (600) beats jia + zhang hui"},
                    Rule{u"长会", "zhang? hui", "a word only one non-Mainland source gives is doubtful"},
                    Rule{u"行", "xing?", "a character alone: its default, doubtful"},
                    Rule{u"中", "zhong", "nothing known: the library's answer"}));

TEST(PhraseReadings, CharModeIgnoresTheTable) {
  const PhraseReadings r = FromTable(kRulesTable);
  EXPECT_EQ("yin hang hang chang", Reading(r, u"银行行长", ReadingMode::Char));
  EXPECT_EQ("de li shi", Reading(r, u"的历史", ReadingMode::Char));
  EXPECT_EQ(14u, r.TableEntries());
}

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
      // Comment and blank lines count.
      {u"# mine\r\n\r\n银行\tyin hang\n\n# x\n重庆 chong qing\n", "第 6 行有误（应为 词<TAB>拼音，没有 TAB）"},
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

// A comment after the syllables, behind a TAB or a space, as the review
// list writes its other readings; a '#' stuck to a syllable is no comment.
TEST(PhraseReadings, UserLinesMayEndInAComment) {
  const struct {
    const char16_t* text;
    const char* reading;  // of 银行 in char mode; empty: the line is refused
  } cases[] = {
      {u"银行\tyin xing\t# 其他读音：行 hang\r\n", "yin xing"},
      {u"银行\tyin xing # mine\n", "yin xing"},
      {u"银行\tyin xing\t#\n", "yin xing"},
      {u"银行\tyin xing \t # a\tb\n", "yin xing"},
      {u"银行\tyin xing#mine\n", ""},
      {u"银行\tyin xing\tmine\n", ""},
      {u"银行\t# yin xing\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    PhraseReadings r;
    const std::string failure = FailureOf([&] { r.AddUserText(c.text, "review.txt"); });
    if (*c.reading) {
      EXPECT_EQ("no failure", failure);
      EXPECT_EQ(c.reading, Reading(r, u"银行", ReadingMode::Char));
    } else {
      EXPECT_NE(std::string::npos, failure.find("短语文件 review.txt 第 1 行有误")) << failure;
    }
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
      {"行\txing\t700\n银行\n", "拼音短语表 fixture 第 2 行有误：应为 文字<TAB>拼音[<TAB>代价[<TAB>标记]]"},
      {"银行\tyin hang\t900\t?\tx\n", "第 1 行有误：应为 文字<TAB>拼音[<TAB>代价[<TAB>标记]]"},
      {"银行\tyin\t900\n", "第 1 行有误：拼音的音节数与字数不同"},
      {"银行\tyin hang\t900\t=\n", "第 1 行有误：词的标记只能是 ?"},
      {"行\txing\t700\tr\n", "第 1 行有误：“r”不是拼音库里的音节"},
      {"行\txing\tlow\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
      {"行\txing\t65536\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
      {"行\txing\t-1\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
      {"行\txing\t\n", "第 1 行有误：代价应为 0 到 65535 的整数"},
      // Comment and blank lines count.
      {"# c\n\n行\txing\t700\n\r\n# d\n银行\tyin\n", "拼音短语表 fixture 第 6 行有误"},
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

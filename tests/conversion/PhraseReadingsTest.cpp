// Words read as wholes, by the shipped table beside the program and by
// small tables that show one rule each.
#include <gtest/gtest.h>

#include "PhraseReadings.h"
#include "PhraseReadingsTestSupport.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;
using namespace lorvane::phrase_test;

namespace {
const PhraseReadings& Shipped() {
  static const PhraseReadings readings = [] {
    PhraseReadings r;
    r.LoadTable(PhraseReadings::ShippedTable());
    return r;
  }();
  return readings;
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
    {u"轻骑", "qing ji", "qing qi"},  // pinyin_simp's rare 骑 ji is no Mainland reading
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
    // Words a table made without them reads wrong (a character's default
    // where the word reads otherwise): the shipped table knows them.
    {u"着急", "zhe ji", "zhao ji"},
    {u"着装", "zhe zhuang", "zhuo zhuang"},
    {u"学长", "xue chang", "xue zhang"},
    {u"董事长", "dong shi chang", "dong shi zhang"},
    {u"长高", "chang gao", "zhang gao"},
    {u"双重", "shuang zhong", "shuang chong"},
    {u"重组", "zhong zu", "chong zu"},
    {u"反弹", "fan dan", "fan tan"},
    {u"乐曲", "le qu", "yue qu"},
    {u"不还", "bu hai", "bu huan"},
    {u"藏区", "cang qu", "zang qu"},
    {u"了得", "le de", "liao de"},
    {u"一朝", "yi chao", "yi zhao"},
    {u"率性", "lv xing", "shuai xing"},
    {u"露馅", "lu xian", "lou xian"},
    {u"呢喃", "ne nan", "ni nan"},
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
  // Only where in a word the default is unsure: 了 last is le, first often liao.
  EXPECT_EQ("ka fei le", Reading(Shipped(), u"咖啡了", ReadingMode::Phrase));
  EXPECT_EQ("le? ka fei", Reading(Shipped(), u"了咖啡", ReadingMode::Phrase));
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
    "了\tle\t300\tliao\tb\n"
    "都\tdou\t500\tdu\t-\n"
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
                    Rule{u"中", "zhong", "nothing known: the library's answer"},
                    Rule{u"好了", "hao le", "a default sure where the character stands (last)"},
                    Rule{u"了事", "le? shi", "... and unsure first"},
                    Rule{u"了", "le?", "a character alone is in every place"},
                    Rule{u"都行", "dou xing?", "a default sure everywhere"}));

TEST(PhraseReadings, CharModeIgnoresTheTable) {
  const PhraseReadings r = FromTable(kRulesTable);
  EXPECT_EQ("yin hang hang chang", Reading(r, u"银行行长", ReadingMode::Char));
  EXPECT_EQ("de li shi", Reading(r, u"的历史", ReadingMode::Char));
  EXPECT_EQ(16u, r.TableEntries());
}
}  // namespace

// The character map's data, checked against the built library: coverage,
// per-area counts, the level-1 pinyin order and its out-of-order characters,
// sample rows, spellings and slot usage. Characters are written as their GBK
// codes, with the character in a comment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CharSyllableMap.h"
#include "HalvikCore.h"
#include "SyllableTable.h"

namespace {

constexpr int kLowestAssignedIndex = 613;  // 0xFD9B, the last ideograph

class CharMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(HalvikAttach()); }
  static void TearDownTestSuite() { HalvikDetach(); }

  // The index is the negated value of the code read as a signed 16 bit number: 0xD2BB is 53947,
  // which gives 65536 - 53947 = 11589, and as int16_t the same code is -11589. The negative codes
  // in the exports tests rely on this mapping.
  static int Index(uint16_t gbk) { return 65536 - gbk; }
  // Reads the slot number straight from the array, without going through the library's lookup.
  // Slot 0 stands for no syllable.
  static int Slot(uint16_t gbk) { return CharSyllableMap[Index(gbk)]; }
  // Slot 0 has no text, so it gives an empty string and SyllableText is never asked for slot 0.
  static std::string Text(int slot) { return slot == 0 ? std::string() : SyllableText(slot); }
  static std::string TextOf(uint16_t gbk) { return Text(Slot(gbk)); }
  // GETPINYIN's view: the code as a signed 16-bit value, sign-extended.
  static std::string Lookup(uint16_t gbk) {
    // The cast keeps all 16 bits, so codes from 0x8000 upward become negative: 0xD6D0 becomes
    // -10544, the value the exports tests pass.
    HalvikString s = HalvikLookup(static_cast<int16_t>(gbk));
    // Exactly HalvikStringByteLen bytes are copied; the copy does not stop at a terminator.
    std::string out(s ? reinterpret_cast<const char*>(s) : "", HalvikStringByteLen(s));
    // The handle is freed only after its bytes are copied, and only when one came back.
    if (s) HalvikFreeString(s);
    return out;
  }
  static int SlotNamed(const std::string& text) {
    // Searches slots 1 to kLastSyllableSlot in order. The -1 result means no slot has that text,
    // which the slot usage test asserts against.
    for (int slot = 1; slot <= kLastSyllableSlot; ++slot)
      if (text == SyllableText(slot)) return slot;
    return -1;
  }
  // Pinyin order with v right after u: lu, lv, luan, lue, lun, luo.
  static std::string OrderKey(std::string s) {
    // Each v becomes "u!". Since '!' sorts below every letter, "lu" < "lu!" because it is a
    // prefix, and "lu!" < "luan" because '!' < 'a'. Adding 2 to i steps past the inserted pair.
    for (size_t i = 0; (i = s.find('v', i)) != std::string::npos; i += 2) s.replace(i, 1, "u!");
    return s;
  }
  // Every double-byte code with lead in [leadLo, leadHi] and trail in
  // [trailLo, trailHi], skipping 0x7F, up to `last`.
  static std::vector<uint16_t> Codes(int leadLo, int leadHi, int trailLo, int trailHi, uint16_t last = 0xFFFF) {
    std::vector<uint16_t> out;
    for (int lead = leadLo; lead <= leadHi; ++lead)
      for (int trail = trailLo; trail <= trailHi; ++trail) {
        // The lead byte is the high byte and the trail is the low byte: lead 0xB0 with trail 0xA1
        // gives 0xB0A1.
        const auto code = static_cast<uint16_t>(lead << 8 | trail);
        // GBK never uses 0x7F as a trail byte. The cap `last` trims the end of the final row only,
        // because codes rise with lead first.
        if (trail != 0x7F && code <= last) out.push_back(code);
      }
    return out;
  }
  // 40 leads times 94 trails makes 3760 codes. Capping at 0xD7F9 drops 0xD7FA to 0xD7FE, which
  // leaves 3755.
  static std::vector<uint16_t> Level1() { return Codes(0xB0, 0xD7, 0xA1, 0xFE, 0xD7F9); }
};

// A case's name: its character's GBK code.
template <typename Info>
std::string GbkName(const Info& info) {
  char name[8];
  // "Gbk" plus four hex digits plus the terminator fill the eight bytes exactly; 0xB0A1 gives
  // GbkB0A1. Parameter names must be unique, so no two cases in one instantiation may share a
  // code.
  std::snprintf(name, sizeof name, "Gbk%04X", static_cast<unsigned>(info.param.gbk));
  return name;
}

// --- Coverage -------------------------------------------------------------

TEST_F(CharMap, AssignmentsCoverTheIdeographsOnceWithFourExplicitZeros) {
  // The four areas in PerArea hold 3755 + 3008 + 6080 + 8059 = 20902 codes. This count is one
  // short of that, the missing one being 0xE888.
  ASSERT_EQ(CharAssignmentCount(), 20901u);
  const CharAssignment* a = CharAssignments();
  std::set<int> indexes, zeros;
  for (size_t i = 0; i < CharAssignmentCount(); ++i) {
    EXPECT_GE(a[i].index, kLowestAssignedIndex) << "assignment " << i;
    EXPECT_LE(a[i].index, kMapUpperBound) << "assignment " << i;
    EXPECT_LE(a[i].slot, kLastSyllableSlot) << "assignment " << i;
    // insert reports false on a repeat, which is how an index assigned twice is caught.
    EXPECT_TRUE(indexes.insert(a[i].index).second) << "index " << a[i].index << " assigned twice";
    // A slot 0 assignment is an explicit zero: the index is listed but carries no syllable, unlike
    // an index that never appears in the list.
    if (a[i].slot == 0) zeros.insert(a[i].index);
  }
  // 乥 0x8162, 兺 0x83CD, 怾 0x905D, 瓼 0xAE46
  EXPECT_EQ(zeros, (std::set<int>{32414, 31795, 28579, 20922}));
  // First and last in Unicode order: 一 U+4E00 and 龥 U+9FA5.
  EXPECT_EQ(a[0].index, 11589);
  // Slot 359 reads "yi", as the telling rows confirm through the lookup.
  EXPECT_EQ(a[0].slot, 359);
  EXPECT_EQ(a[CharAssignmentCount() - 1].index, 613);
  // Slot 365 reads "yu", the same slot as 0x8140 at the other end of the index range.
  EXPECT_EQ(a[CharAssignmentCount() - 1].slot, 365);
}

TEST_F(CharMap, OnlyTheIdeographsReadASyllable) {
  // Every index up to and including kMapUpperBound is walked. Entries below 613 must be zero,
  // since no ideograph maps there.
  int nonZero = 0;
  for (int i = 0; i <= kMapUpperBound; ++i) {
    EXPECT_LE(CharSyllableMap[i], kLastSyllableSlot) << "index " << i;
    if (CharSyllableMap[i] != 0) ++nonZero;
    if (i < kLowestAssignedIndex) {
      EXPECT_EQ(CharSyllableMap[i], 0) << "index " << i;
    }
  }
  // The 20901 assignments minus the four explicit zeros leave 20897 non-zero entries.
  EXPECT_EQ(nonZero, 20897);

  // 0xFD9C and above (compatibility ideographs, the last row) fall on
  // indexes below 613, which the loop above already holds at 0.
  EXPECT_EQ(Index(0xFD9C), kLowestAssignedIndex - 1);
  // Codes 0 to 255 are single bytes, and through the library's lookup each one must come back
  // empty.
  for (int single = 0; single <= 255; ++single) EXPECT_EQ(Lookup(static_cast<uint16_t>(single)), "");
}

// Areas that hold no CJK Unified Ideograph read 0 throughout.
struct Area {
  // `why` doubles as the generated test name, so it must be a unique identifier with no spaces.
  const char* why;
  int leadLo, leadHi, trailLo, trailHi;
  uint16_t last;  // the area's last code
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Area& a, std::ostream* os) { *os << a.why; }

class CharMapArea : public CharMap, public testing::WithParamInterface<Area> {
 protected:
  // Uses the same generator as the coverage checks, so 0x7F trails are skipped here too.
  std::vector<uint16_t> AreaCodes() const {
    const Area& a = GetParam();
    return Codes(a.leadLo, a.leadHi, a.trailLo, a.trailHi, a.last);
  }
};

TEST_P(CharMapArea, WithoutIdeographsReadsZero) {
  for (uint16_t code : AreaCodes()) EXPECT_EQ(Slot(code), 0) << "code 0x" << std::hex << code;
}

// Each area uses 0xFFFF as its cap, so every code in its lead and trail ranges is checked.
INSTANTIATE_TEST_SUITE_P(Empty, CharMapArea,
                         testing::Values(Area{"SymbolRowsA1ToA9", 0xA1, 0xA9, 0xA1, 0xFE, 0xFFFF},
                                         Area{"UserAreaAAA1ToAFFE", 0xAA, 0xAF, 0xA1, 0xFE, 0xFFFF},
                                         Area{"UserAreaF8A1ToFEFE", 0xF8, 0xFE, 0xA1, 0xFE, 0xFFFF},
                                         Area{"UserAreaA140ToA7A0", 0xA1, 0xA7, 0x40, 0xA0, 0xFFFF},
                                         Area{"SymbolsA840ToA9A0", 0xA8, 0xA9, 0x40, 0xA0, 0xFFFF}),
                         [](const testing::TestParamInfo<Area>& area) { return std::string(area.param.why); });

struct SlotCase {
  uint16_t gbk;
  int slot;
  const char* what;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.what; }

class CharMapSlot : public CharMap, public testing::WithParamInterface<SlotCase> {};

TEST_P(CharMapSlot, ReadsItsSlot) {
  // The raw array and the library's lookup are checked separately. Text(0) is empty, so a zero
  // slot expects an empty lookup as well.
  EXPECT_EQ(Slot(GetParam().gbk), GetParam().slot);
  EXPECT_EQ(Lookup(GetParam().gbk), Text(GetParam().slot));
}

// 0xE888 sits between two assigned neighbours, so a map that smeared slots across gaps would fail
// here. The full-width comma and 0xFD9C lie outside the ideograph areas.
INSTANTIATE_TEST_SUITE_P(UnassignedAndZero, CharMapSlot,
                         testing::Values(SlotCase{0xE888, 0, "鑸, not assigned"},
                                         SlotCase{0xE887, 218, "鑷 nie, before it"},
                                         SlotCase{0xE889, 52, "鑹 cuan, after it"}, SlotCase{0x8162, 0, "乥"},
                                         SlotCase{0x83CD, 0, "兺"}, SlotCase{0x905D, 0, "怾"},
                                         SlotCase{0xAE46, 0, "瓼"}, SlotCase{0xA3AC, 0, "full-width comma"},
                                         SlotCase{0xFD9C, 0, "first compatibility ideograph"}),
                         GbkName<testing::TestParamInfo<SlotCase>>);

struct AreaCount {
  Area area;
  // ideographs is the area's code count, and given + zero + unassigned must add up to it; for Gbk3
  // that is 6077 + 3 + 0 = 6080.
  int ideographs, given, zero, unassigned;
};
void PrintTo(const AreaCount& c, std::ostream* os) { *os << c.area.why; }

class CharMapAreaCount : public CharMap, public testing::WithParamInterface<AreaCount> {};

TEST_P(CharMapAreaCount, GivenZeroAndUnassigned) {
  const AreaCount& row = GetParam();
  std::set<int> assigned;
  // An index missing from the assignment list is what counts as unassigned, so the set is built
  // from that list rather than from the map.
  for (size_t i = 0; i < CharAssignmentCount(); ++i) assigned.insert(CharAssignments()[i].index);
  const std::vector<uint16_t> codes =
      Codes(row.area.leadLo, row.area.leadHi, row.area.trailLo, row.area.trailHi, row.area.last);
  int given = 0, zero = 0, unassigned = 0;
  for (uint16_t code : codes) {
    // An unassigned code must still read 0 in the map.
    if (!assigned.count(Index(code))) {
      ++unassigned;
      EXPECT_EQ(Slot(code), 0) << "code 0x" << std::hex << code;
    } else if (Slot(code) == 0) {
      ++zero;
    } else {
      ++given;
    }
  }
  EXPECT_EQ(static_cast<int>(codes.size()), row.ideographs);
  EXPECT_EQ(given, row.given);
  EXPECT_EQ(zero, row.zero);
  EXPECT_EQ(unassigned, row.unassigned);
}

// Gbk3 has 32 leads times 190 trails, which is 6080. Gbk4 has 85 leads times 96 trails, which is
// 8160; dropping the 5 codes above 0xFD9B on lead 0xFD and all 96 on lead 0xFE leaves 8059.
INSTANTIATE_TEST_SUITE_P(PerArea, CharMapAreaCount,
                         testing::Values(AreaCount{{"Gb2312Level1", 0xB0, 0xD7, 0xA1, 0xFE, 0xD7F9}, 3755, 3755, 0, 0},
                                         AreaCount{{"Gb2312Level2", 0xD8, 0xF7, 0xA1, 0xFE, 0xFFFF}, 3008, 3008, 0, 0},
                                         AreaCount{{"Gbk3", 0x81, 0xA0, 0x40, 0xFE, 0xFFFF}, 6080, 6077, 3, 0},
                                         // Up to 0xFD9B: the codes above it are compatibility ideographs.
                                         AreaCount{{"Gbk4", 0xAA, 0xFE, 0x40, 0xA0, 0xFD9B}, 8059, 8057, 1, 1}),
                         [](const testing::TestParamInfo<AreaCount>& row) { return std::string(row.param.area.why); });

// --- GB2312 level 1 order --------------------------------------------------

struct OutOfOrder {
  uint16_t gbk;
  const char* text;
};
// GB2312 lays level 1 out by pinyin; these characters sit out of that order
// in the map, with the syllable each carries.
const OutOfOrder kOutOfOrder[] = {
    {0xB0D2, "pa"},   /* 耙 */ {0xB0E4, "fen"},    /* 颁 */ {0xB0F2, "pang"}, /* 膀 */
    {0xB0F7, "pang"}, /* 镑 */ {0xB1C5, "peng"},   /* 迸 */ {0xB1D9, "pi"},   /* 辟 */
    {0xB3D7, "shi"},  /* 匙 */ {0xB4B1, "zhuang"}, /* 幢 */ {0xB4C2, "chao"}, /* 绰 */
    {0xB5D4, "zhai"}, /* 翟 */ {0xB6B2, "tong"},   /* 恫 */ {0xB8AC, "pu"},   /* 脯 */
    {0xB8E4, "hao"},  /* 镐 */ {0xB8F2, "ha"},     /* 蛤 */ {0xBAD1, "mo"},   /* 貉 */
    {0xBBB9, "hai"},  /* 还 */ {0xBCF7, "kan"},    /* 槛 */ {0xBDC4, "yao"},  /* 侥 */
    {0xBEF5, "jiao"}, /* 觉 */ {0xBFA3, "xun"},    /* 浚 */ {0xBFA9, "ge"},   /* 咯 */
    {0xBFC8, "hai"},  /* 咳 */ {0xC1A9, "liang"},  /* 俩 */ {0xC1CB, "le"},   /* 了 */
    {0xC2E6, "jia"},  /* 骆 */ {0xC3E4, "wan"},    /* 娩 */ {0xC6EF, "ji"},   /* 骑 */
    {0xCAB2, "shen"}, /* 什 */ {0xCBDE, "xiu"},    /* 宿 */ {0xCEF5, "yi"},   /* 熙 */
    {0xCFC3, "sha"},  /* 厦 */ {0xCFF7, "xue"},    /* 削 */ {0xD0AE, "jia"},  /* 挟 */
    {0xD0D0, "hang"}, /* 行 */ {0xD0ED, "hu"},     /* 许 */ {0xD0F3, "chu"},  /* 畜 */
    {0xD1A4, "xun"},  /* 绚 */ {0xD1E1, "ya"},     /* 厌 */ {0xD2B3, "xie"},  /* 页 */
    {0xD3F5, "xu"},   /* 吁 */ {0xD4BF, "yao"},    /* 钥 */ {0xD4F8, "ceng"}, /* 曾 */
    {0xD5A6, "za"},   /* 咋 */ {0xD7A6, "zhao"},   /* 爪 */ {0xD7C5, "zhe"},  /* 着 */
    {0xD7D0, "zai"},  /* 仔 */ {0xD7DE, "ju"},     /* 邹 */ {0xD7F5, "zha"},  /* 柞 */
};

TEST_F(CharMap, Level1AscendsInPinyinOrderApartFromItsOutOfOrderCharacters) {
  std::map<uint16_t, std::string> outOfOrder;
  for (const OutOfOrder& o : kOutOfOrder) outOfOrder[o.gbk] = o.text;
  // Because the map merges repeated codes, a count of 48 also proves the table lists no code
  // twice.
  ASSERT_EQ(outOfOrder.size(), 48u);

  const std::vector<uint16_t> codes = Level1();
  ASSERT_EQ(codes.size(), 3755u);
  // `last` holds the latest in-order reading. Out-of-order characters never update it, so the next
  // character is compared with the reading before them.
  std::string last;
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string text = TextOf(codes[i]);
    ASSERT_FALSE(text.empty()) << "code 0x" << std::hex << codes[i];
    auto o = outOfOrder.find(codes[i]);
    if (o == outOfOrder.end()) {
      // LE rather than LT allows runs of characters that share one syllable.
      EXPECT_LE(OrderKey(last), OrderKey(text))
          << "code 0x" << std::hex << codes[i] << " reads " << text << " after " << last;
      last = text;
      continue;
    }
    EXPECT_EQ(text, o->second) << "code 0x" << std::hex << codes[i];
    // Out of order for real: it does not fit between its neighbours.
    ASSERT_TRUE(i > 0 && i + 1 < codes.size());
    const std::string before = TextOf(codes[i - 1]), after = TextOf(codes[i + 1]);
    // Fails when the reading fits between its two neighbours, because then the character would not
    // be out of order at all.
    EXPECT_FALSE(OrderKey(before) <= OrderKey(text) && OrderKey(text) <= OrderKey(after))
        << "code 0x" << std::hex << codes[i] << " " << text << " fits between " << before << " and " << after;
  }
  // Level 1 begins with "a" at 0xB0A1 and ends with "zuo" at 0xD7F9.
  EXPECT_EQ(TextOf(codes.front()), "a");
  EXPECT_EQ(TextOf(codes.back()), "zuo");
}

TEST_F(CharMap, OrderKeyPutsVRightAfterU) {
  // Pairs are compared with strict less-than, so two spellings with equal keys would fail too.
  const char* ascending[] = {"lu", "lv", "luan", "lue", "lun", "luo", "nu", "nv", "nuan", "nue", "nuo"};
  for (size_t i = 1; i < sizeof ascending / sizeof *ascending; ++i)
    EXPECT_LT(OrderKey(ascending[i - 1]), OrderKey(ascending[i])) << ascending[i];
}

// --- Sample rows -------------------------------------------------------------

struct Row {
  uint16_t gbk;
  int index, slot;
  const char* text;
  const char* what;
};
// Each row ties a code to its index, slot and text; for example 0xB0A1 is 45217, and 65536 - 45217
// = 20319. Slots 405 to 410 are the tail slots, and 409 is shared by two characters.
const Row kTellingRows[] = {
    {0xD2BB, 11589, 359, "yi", "一 first assignment"},
    {0x8140, 32448, 365, "yu", "丂 lowest double-byte code"},
    {0xFD9B, 613, 365, "yu", "龥 last assignment"},
    {0xB0A1, 20319, 1, "a", "啊 first of level 1"},
    {0xD7F9, 10247, 404, "zuo", "座 last of level 1"},
    {0xF7FE, 2050, 378, "zha", "齄 last of level 2"},
    {0xD0D0, 12080, 110, "hang", "行"},
    {0xB3A4, 19548, 33, "chang", "长"},
    {0xD6D8, 10536, 387, "zhong", "重"},
    {0xC0D6, 16170, 164, "le", "乐"},
    {0xB5C4, 19004, 61, "de", "的"},
    {0xC1CB, 15925, 164, "le", "了"},
    {0xBACD, 17715, 112, "he", "和"},
    {0xBBB9, 17479, 108, "hai", "还"},
    {0xB5D8, 18984, 63, "di", "地"},
    {0xD7C5, 10299, 383, "zhe", "着"},
    {0xBEF5, 16651, 130, "jiao", "觉"},
    {0xCBB5, 13387, 302, "shuo", "说"},
    {0xC2CA, 15670, 183, "lv", "率"},
    {0xC5AE, 14930, 228, "nv", "女: u-umlaut after n"},
    {0xC2D4, 15660, 180, "lue", "略: u-umlaut e after l"},
    {0xC5B0, 14928, 226, "nue", "虐: u-umlaut e after n"},
    {0xBED3, 16685, 136, "ju", "居: u-umlaut after j"},
    {0xC1A9, 15959, 170, "liang", "俩, lia never used"},
    {0xE0C5, 7995, 79, "en", "嗯, n never used"},
    {0xDFBC, 8260, 203, "mu", "呒, m never used"},
    {0xC5B6, 14922, 229, "o", "哦"},
    {0xD3B4, 11340, 362, "yo", "哟"},
    {0x9A47, 26041, 78, "ei", "欸"},
    {0xE0C7, 7993, 64, "dia", "嗲"},
    {0x924F, 28081, 405, "den", "扥 tail slot"},
    {0xED45, 4795, 406, "eng", "鞥 tail slot"},
    {0xD285, 11643, 407, "fiao", "覅 tail slot"},
    {0xB7F0, 18448, 408, "fo", "佛 tail slot"},
    {0xB8F8, 18184, 409, "gei", "给 tail slot"},
    {0xBD6F, 17041, 409, "gei", "給 tail slot"},
    {0xFC51, 943, 410, "nun", "黁 tail slot"},
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

class CharMapRow : public CharMap, public testing::WithParamInterface<Row> {};

TEST_P(CharMapRow, IndexSlotAndText) {
  const Row& r = GetParam();
  // Pins the index arithmetic for each row before the slot is read through it.
  EXPECT_EQ(Index(r.gbk), r.index);
  EXPECT_EQ(Slot(r.gbk), r.slot);
  EXPECT_EQ(Text(r.slot), r.text);
  EXPECT_EQ(Lookup(r.gbk), r.text);
}

INSTANTIATE_TEST_SUITE_P(Telling, CharMapRow, testing::ValuesIn(kTellingRows), GbkName<testing::TestParamInfo<Row>>);

struct Reading {
  uint16_t gbk;
  const char* text;
  const char* character;
};
void PrintTo(const Reading& r, std::ostream* os) { *os << r.character << " " << r.text; }

class CharMapReading : public CharMap, public testing::WithParamInterface<Reading> {};

// Only the library's lookup is checked here, not the raw slot number.
TEST_P(CharMapReading, ReadsItsSyllable) { EXPECT_EQ(Lookup(GetParam().gbk), GetParam().text); }

// Polyphones carry the reading their level-1 place gives.
INSTANTIATE_TEST_SUITE_P(Polyphones, CharMapReading,
                         testing::Values(Reading{0xB5C3, "de", "得"}, Reading{0xB6BC, "dou", "都"},
                                         Reading{0xB4F3, "da", "大"}, Reading{0xB3AF, "chao", "朝"},
                                         Reading{0xB5AF, "dan", "弹"}, Reading{0xBAC3, "hao", "好"},
                                         Reading{0xCEAA, "wei", "为"}, Reading{0xB4AB, "chuan", "传"},
                                         Reading{0xBBE1, "hui", "会"}, Reading{0xB2CE, "can", "参"},
                                         Reading{0xB2EE, "cha", "差"}, Reading{0xCAFD, "shu", "数"},
                                         Reading{0xB2D8, "cang", "藏"}, Reading{0xD4F8, "ceng", "曾"},
                                         Reading{0xCAB2, "shen", "什"}, Reading{0xCBDE, "xiu", "宿"}),
                         GbkName<testing::TestParamInfo<Reading>>);

// Spelling follows the table: u-umlaut as v after l and n, as u elsewhere.
INSTANTIATE_TEST_SUITE_P(Spellings, CharMapReading,
                         testing::Values(Reading{0xC2CC, "lv", "绿"}, Reading{0xC2C3, "lv", "旅"},
                                         Reading{0xC2BF, "lv", "驴"}, Reading{0xC2C9, "lv", "律"},
                                         Reading{0xC2D3, "lue", "掠"}, Reading{0xC5B1, "nue", "疟"},
                                         Reading{0xD1A7, "xue", "学"}, Reading{0xC8A5, "qu", "去"},
                                         Reading{0xD0E8, "xu", "需"}, Reading{0xD4C2, "yue", "月"}),
                         GbkName<testing::TestParamInfo<Reading>>);

// Over the whole map: every reading is a plain syllable of the table.
TEST_F(CharMap, SpellingFollowsTheTable) {
  // The walk includes zero slots, whose empty text passes at once. ASSERT stops at the first entry
  // with a character outside a to z.
  for (int i = 0; i <= kMapUpperBound; ++i) {
    const std::string text = Text(CharSyllableMap[i]);
    for (char ch : text) ASSERT_TRUE(ch >= 'a' && ch <= 'z') << "index " << i << " reads " << text;
  }
}

// --- Slot usage --------------------------------------------------------------

TEST_F(CharMap, SlotUsage) {
  // Keeping the full list of indexes per slot lets the singles check compare whole lists.
  std::map<int, std::vector<int>> users;  // slot -> map indexes
  for (int i = 0; i <= kMapUpperBound; ++i)
    if (CharSyllableMap[i] != 0) users[CharSyllableMap[i]].push_back(i);
  // 404 distinct slots are read by at least one character.
  EXPECT_EQ(users.size(), 404u);

  for (const char* unused : {"jv", "lia", "m", "n", "qv", "xv"}) {
    // Each of these spellings must have a slot in the table, yet no character may read it.
    const int slot = SlotNamed(unused);
    ASSERT_GT(slot, 0) << unused;
    EXPECT_EQ(users.count(slot), 0u) << unused << " is read by index " << users[slot].front();
  }
  struct Single {
    const char* text;
    uint16_t gbk;
  };
  const Single singles[] = {
      {"dia", 0xE0C7} /* 嗲 */, {"ei", 0x9A47} /* 欸 */, {"fiao", 0xD285} /* 覅 */, {"nun", 0xFC51} /* 黁 */};
  // operator[] gives an empty list for a slot nobody reads, so that case fails as a plain
  // mismatch. Each of these four slots must be read by exactly one index.
  for (const Single& s : singles) EXPECT_EQ(users[SlotNamed(s.text)], std::vector<int>{Index(s.gbk)}) << s.text;
  // The tail slots outside the table's order are all in use.
  for (int slot = 405; slot <= 410; ++slot) EXPECT_TRUE(users.count(slot)) << SyllableText(slot);
}

}  // namespace

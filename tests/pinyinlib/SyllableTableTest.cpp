// The syllable table over every slot, and the library's attach and detach
// with the platform's memory swapped for counting and failing allocators.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "CharSyllableMap.h"
#include "HalvikCore.h"
#include "HalvikMemory.h"
#include "SyllableTable.h"

namespace {

// Reads a slot's string in place, with no copy and no free. The length comes from
// HalvikStringByteLen, so a null slot reads as "".
std::string SlotBytes(int slot) {
  const HalvikString s = SyllableTable[slot];
  return std::string(reinterpret_cast<const char*>(s), HalvikStringByteLen(s));
}

// Strings returned by the exports belong to the caller. This copies their bytes and then frees
// them through the platform memory. A null result gives "" and frees nothing.
std::string Take(HalvikString s) {
  std::string bytes(reinterpret_cast<const char*>(s), HalvikStringByteLen(s));
  if (s) PlatformHalvikMemory().FreeString(s);
  return bytes;
}

// Every test runs on freshly built tables that are torn down afterwards. A failed attach stops the
// test before any table is read.
class AttachedLibrary : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(HalvikAttach()); }
  void TearDown() override { HalvikDetach(); }
};

// Slot 0 stands for "no syllable". A zero entry in the map reads as the empty text, which is why
// the lookup test below maps 0 to "".
TEST_F(AttachedLibrary, SlotZeroIsTheEmptyText) {
  EXPECT_EQ(SyllableTable[0], nullptr);
  EXPECT_EQ(HalvikStringByteLen(SyllableTable[0]), 0u);
}

// PrintTo makes gtest show a failing parameter as, for example, "404 zuo" instead of raw bytes.
struct NamedSlot {
  int slot;
  const char* text;
};
void PrintTo(const NamedSlot& c, std::ostream* os) { *os << c.slot << " " << c.text; }

class AttachedLibrarySlot : public AttachedLibrary, public testing::WithParamInterface<NamedSlot> {};

TEST_P(AttachedLibrarySlot, HoldsItsSyllable) { EXPECT_EQ(SlotBytes(GetParam().slot), GetParam().text); }

// Builds names such as "Slot404_zuo". Every text is lower-case letters, so the names stay valid
// test identifiers.
std::string SlotName(const testing::TestParamInfo<NamedSlot>& c) {
  return "Slot" + std::to_string(c.param.slot) + "_" + c.param.text;
}

// Slots 1 and 404 bound the ascending run, and 405 to 410 are the tail. The rest check the u and v
// spellings after j, q, x, l and n, plus the one-letter syllables.
INSTANTIATE_TEST_SUITE_P(NamedSlots, AttachedLibrarySlot,
                         testing::Values(NamedSlot{1, "a"}, NamedSlot{404, "zuo"}, NamedSlot{405, "den"},
                                         NamedSlot{406, "eng"}, NamedSlot{407, "fiao"}, NamedSlot{408, "fo"},
                                         NamedSlot{409, "gei"}, NamedSlot{410, "nun"}, NamedSlot{136, "ju"},
                                         NamedSlot{258, "qu"}, NamedSlot{349, "xu"}, NamedSlot{140, "jv"},
                                         NamedSlot{262, "qv"}, NamedSlot{353, "xv"}, NamedSlot{183, "lv"},
                                         NamedSlot{180, "lue"}, NamedSlot{228, "nv"}, NamedSlot{226, "nue"},
                                         NamedSlot{184, "m"}, NamedSlot{204, "n"}, NamedSlot{229, "o"},
                                         NamedSlot{168, "lia"}, NamedSlot{64, "dia"}, NamedSlot{78, "ei"}),
                         SlotName);

// The ASSERTs stop at the first bad slot. Because every text must be distinct, the final set size
// of 410 also checks how many slots are filled.
TEST_F(AttachedLibrary, EverySlotIsOneToSixLowerCaseLettersAndDistinct) {
  std::set<std::string> seen;
  for (int slot = 1; slot <= kLastSyllableSlot; ++slot) {
    const std::string text = SlotBytes(slot);
    ASSERT_GE(text.size(), 1u) << "slot " << slot;
    ASSERT_LE(text.size(), 6u) << "slot " << slot;
    for (char c : text) ASSERT_TRUE(c >= 'a' && c <= 'z') << "slot " << slot << " " << text;
    // The stored string is zero-terminated like a BSTR.
    EXPECT_EQ(reinterpret_cast<const char*>(SyllableTable[slot])[text.size()], '\0');
    EXPECT_EQ(text, SyllableText(slot));
    EXPECT_TRUE(seen.insert(text).second) << "duplicate " << text;
  }
  EXPECT_EQ(seen.size(), 410u);
}

TEST_F(AttachedLibrary, SlotsAscendUpToZuoThenTheTailAscendsOnItsOwn) {
  // Comparison is std::string byte order, so "a" sorts before "ai".
  for (int slot = 2; slot <= 404; ++slot) EXPECT_LT(SlotBytes(slot - 1), SlotBytes(slot)) << "slot " << slot;
  for (int slot = 406; slot <= 410; ++slot) EXPECT_LT(SlotBytes(slot - 1), SlotBytes(slot)) << "slot " << slot;
  // The tail sits outside the order: each of its syllables falls inside 1..404's range.
  EXPECT_LT(SlotBytes(405), SlotBytes(404));
}

// INT32_MIN is included because its absolute value does not fit in int32_t, yet it must still
// answer null.
TEST_F(AttachedLibrary, LookupTakesTheAbsoluteValueAndStaysInsideTheMap) {
  const int32_t empty[] = {0, 1, 97, 255, 32449, -32449, 65535, -65536, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (int32_t code : empty) EXPECT_EQ(HalvikLookup(code), nullptr) << code;
  // Every code below 256 must answer null, not only the sampled ones.
  for (int32_t code = 1; code <= 255; ++code) EXPECT_EQ(HalvikLookup(code), nullptr) << code;
  // Every index of the map, from both signs, answers the same bytes.
  for (int32_t index = 0; index <= kMapUpperBound; ++index) {
    // Both results pass through Take, so none of the many thousand strings leaks. The first
    // mismatch stops the loop.
    const std::string negative = Take(HalvikLookup(-index));
    ASSERT_EQ(Take(HalvikLookup(index)), negative) << index;
    ASSERT_EQ(negative, CharSyllableMap[index] ? SyllableText(CharSyllableMap[index]) : "") << index;
  }
}

TEST_F(AttachedLibrary, EachResultIsAFreshCopyOfTheSyllable) {
  // Build a query that lands on slot 359 whatever the data, by writing the
  // entry directly: the map is ours to read here, not the exports'.
  const int32_t saved = CharSyllableMap[11589];
  // The entry is restored before any ASSERT can return early, so later reads see the real map.
  CharSyllableMap[11589] = 359;
  HalvikString first = HalvikLookup(-11589);
  HalvikString second = HalvikLookup(-11589);
  CharSyllableMap[11589] = saved;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each call returns its own allocation, distinct from the table's string. Freeing a result
  // therefore leaves slot 359 intact, which the last line checks after both frees.
  EXPECT_NE(first, second);
  EXPECT_NE(first, SyllableTable[359]);
  EXPECT_EQ(Take(first), "yi");
  EXPECT_EQ(Take(second), "yi");
  EXPECT_EQ(SlotBytes(359), "yi");
}

TEST_F(AttachedLibrary, VersionIsOnePointOneNewlyAllocated) {
  HalvikString a = HalvikVersion();
  HalvikString b = HalvikVersion();
  EXPECT_NE(a, b);
  // Three bytes means the terminator is not counted in the length.
  EXPECT_EQ(HalvikStringByteLen(a), 3u);
  EXPECT_EQ(Take(a), "1.1");
  EXPECT_EQ(Take(b), "1.1");
}

// Counts every block and string handed out and released, and can refuse the
// n-th block or the strings of chosen slots.
struct CountingMemory {
  // The state is static because HalvikMemory holds plain function pointers, so kMemory's functions
  // cannot reach an instance. failBlockNumber 0 never matches, because the count starts at 1.
  static inline int blocks = 0, strings = 0, failBlockNumber = 0, blocksAsked = 0;
  static inline std::set<std::string> refusedTexts;

  static void Reset(int failBlock, std::set<std::string> refused = {}) {
    blocks = strings = blocksAsked = 0;
    failBlockNumber = failBlock;
    refusedTexts = std::move(refused);
  }
  static void* AllocZeroedBlock(size_t bytes) {
    // With Reset(2), the first request makes blocksAsked 1 and succeeds, and the second makes it 2
    // and gets null. Refused blocks are never counted in blocks.
    if (++blocksAsked == failBlockNumber) return nullptr;
    ++blocks;
    return PlatformHalvikMemory().AllocZeroedBlock(bytes);
  }
  static void FreeBlock(void* block) {
    --blocks;
    PlatformHalvikMemory().FreeBlock(block);
  }
  static HalvikString AllocString(const char* bytes, uint32_t len) {
    // A refused text returns null without touching the count.
    if (refusedTexts.count(std::string(bytes, len))) return nullptr;
    ++strings;
    return PlatformHalvikMemory().AllocString(bytes, len);
  }
  static void FreeString(HalvikString s) {
    --strings;
    PlatformHalvikMemory().FreeString(s);
  }
  static constexpr HalvikMemory kMemory = {AllocZeroedBlock, FreeBlock, AllocString, FreeString};
};

class LibraryMemory : public ::testing::Test {
 protected:
  // Detach runs while the test's allocator is still installed, so its frees are counted and go
  // back to the allocator that made them. Only then is the platform memory restored for the next
  // test.
  void TearDown() override {
    HalvikDetach();
    gHalvikMemory = &PlatformHalvikMemory();
  }
};

TEST_F(LibraryMemory, DetachReleasesEveryStringAndBothBlocks) {
  CountingMemory::Reset(0);
  gHalvikMemory = &CountingMemory::kMemory;
  ASSERT_TRUE(HalvikAttach());
  EXPECT_EQ(CountingMemory::blocks, 2);
  EXPECT_EQ(CountingMemory::strings, 410);
  HalvikDetach();
  EXPECT_EQ(CountingMemory::blocks, 0);
  EXPECT_EQ(CountingMemory::strings, 0);
  EXPECT_EQ(SyllableTable, nullptr);
  EXPECT_EQ(CharSyllableMap, nullptr);
}

TEST_F(LibraryMemory, AttachFailsCleanlyWhenEitherTableBlockIsRefused) {
  for (int failing : {1, 2}) {  // 1: the syllable table's block, 2: the map's
    SCOPED_TRACE(failing);
    CountingMemory::Reset(failing);
    gHalvikMemory = &CountingMemory::kMemory;
    EXPECT_FALSE(HalvikAttach());
    EXPECT_FALSE(HalvikReady());
    // Zero blocks after refusing block 2 shows that the already-built syllable table was released.
    EXPECT_EQ(CountingMemory::blocks, 0);
    EXPECT_EQ(CountingMemory::strings, 0);
    // No export reads an unbuilt table.
    EXPECT_EQ(HalvikLookup(-20319), nullptr);
    EXPECT_EQ(HalvikLookup(0), nullptr);
    // A detach after a failed attach must do no harm.
    HalvikDetach();
  }
}

// Attach still succeeds. The refused slots, 387 and 1, stay null and their neighbours fill, giving
// 410 − 2 = 408 strings.
TEST_F(LibraryMemory, ASlotWhoseStringIsRefusedStaysEmptyAndTheRestFill) {
  CountingMemory::Reset(0, {"zhong", "a"});
  gHalvikMemory = &CountingMemory::kMemory;
  ASSERT_TRUE(HalvikAttach());
  EXPECT_EQ(SyllableTable[387], nullptr);
  EXPECT_EQ(SyllableTable[1], nullptr);
  EXPECT_EQ(SlotBytes(386), "zhi");
  EXPECT_EQ(SlotBytes(388), "zhou");
  EXPECT_EQ(CountingMemory::strings, 408);
}

}  // namespace

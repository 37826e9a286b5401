/*
 * Ties both tables to one ready flag; each lookup copies a slot's syllable into a new string that
 * the caller releases.
 */
#include "HalvikCore.h"

#include "CharSyllableMap.h"
#include "HalvikMemory.h"
#include "SyllableTable.h"
#include "Version.h"

namespace {
bool gReady = false;
constexpr char kVersion[] = HALVIK_VERSION_TEXT;
}  // namespace

bool HalvikAttach() {
  if (gReady) return true;
  if (!BuildSyllableTable()) return false;
  if (!BuildCharSyllableMap()) {
    ReleaseSyllableTable();
    return false;
  }
  gReady = true;
  return true;
}

void HalvikDetach() {
  // Cleared before the blocks are freed, so a lookup made after detach returns null instead of
  // reading them.
  gReady = false;
  ReleaseCharSyllableMap();
  ReleaseSyllableTable();
}

bool HalvikReady() { return gReady; }

HalvikString HalvikLookup(int32_t code) {
  if (!gReady) return nullptr;
  // Computed unsigned so that INT_MIN, whose absolute value has no int32
  // form, is simply out of range.
  const uint32_t index = code < 0 ? 0u - static_cast<uint32_t>(code) : static_cast<uint32_t>(code);
  if (index > static_cast<uint32_t>(kMapUpperBound)) return nullptr;
  const HalvikString syllable = SyllableTable[CharSyllableMap[index]];
  const uint32_t len = HalvikStringByteLen(syllable);
  // Slot 0, meaning no syllable, and a slot whose string could not be allocated both have length
  // 0, so both give the null handle.
  if (len == 0) return nullptr;
  return gHalvikMemory->AllocString(reinterpret_cast<const char*>(syllable), len);
}

HalvikString HalvikVersion() { return gHalvikMemory->AllocString(kVersion, sizeof kVersion - 1); }

extern "C" HalvikString HALVIK_CALL GETPINYIN(int32_t code) { return HalvikLookup(code); }
extern "C" HalvikString HALVIK_CALL MAJOR() { return HalvikVersion(); }

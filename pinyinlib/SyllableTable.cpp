/*
 * Builds the syllable table from compiled-in texts: one zeroed block of slots, where each slot
 * 1..410 gets its own allocated copy and slot 0 stays null. Release frees whatever copies exist,
 * then the block.
 */
#include "SyllableTable.h"

#include <cstring>

#include "HalvikMemory.h"

HalvikString* SyllableTable = nullptr;

namespace {
const char* const kSyllables[kLastSyllableSlot] = {
#include "data/SyllableList.inc"
};
}  // namespace

// Slot 0 and out-of-range slots give the empty text instead of indexing outside the array.
const char* SyllableText(int slot) { return slot >= 1 && slot <= kLastSyllableSlot ? kSyllables[slot - 1] : ""; }

bool BuildSyllableTable() {
  auto* block = static_cast<HalvikString*>(gHalvikMemory->AllocZeroedBlock(sizeof(HalvikString) * kSyllableSlotCount));
  if (!block) return false;
  for (int slot = 1; slot <= kLastSyllableSlot; ++slot) {
    const char* text = kSyllables[slot - 1];
    block[slot] = gHalvikMemory->AllocString(text, static_cast<uint32_t>(std::strlen(text)));
  }
  SyllableTable = block;
  return true;
}

void ReleaseSyllableTable() {
  if (!SyllableTable) return;
  for (int slot = 1; slot <= kLastSyllableSlot; ++slot) {
    if (SyllableTable[slot]) gHalvikMemory->FreeString(SyllableTable[slot]);
  }
  gHalvikMemory->FreeBlock(SyllableTable);
  SyllableTable = nullptr;
}

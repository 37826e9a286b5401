/*
 * Builds the character map as a heap block filled from the compiled-in assignments: every entry
 * starts at zero, then each listed index gets its slot, and the block is published only once it is
 * filled.
 */
#include "CharSyllableMap.h"

#include "HalvikMemory.h"

int32_t* CharSyllableMap = nullptr;

namespace {
#include "data/CharSyllableMap.inc"
}  // namespace

const CharAssignment* CharAssignments() { return kCharAssignments; }
size_t CharAssignmentCount() { return kCharAssignmentCount; }

bool BuildCharSyllableMap() {
  auto* map = static_cast<int32_t*>(gHalvikMemory->AllocZeroedBlock(sizeof(int32_t) * kMapEntryCount));
  if (!map) return false;
  for (size_t i = 0; i < kCharAssignmentCount; ++i) {
    map[kCharAssignments[i].index] = kCharAssignments[i].slot;
  }
  CharSyllableMap = map;
  return true;
}

void ReleaseCharSyllableMap() {
  if (!CharSyllableMap) return;
  gHalvikMemory->FreeBlock(CharSyllableMap);
  CharSyllableMap = nullptr;
}

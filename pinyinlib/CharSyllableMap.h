// The character map: for each map index 0..32448 (the absolute value of a
// character's signed 16-bit ANSI code), the slot of its syllable, 0 for none.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kMapUpperBound = 32448;
constexpr int32_t kMapEntryCount = kMapUpperBound + 1;

extern int32_t* CharSyllableMap;

struct CharAssignment {
  uint16_t index;
  uint16_t slot;
};

// The compiled-in assignments, in ascending Unicode order of the character.
const CharAssignment* CharAssignments();
size_t CharAssignmentCount();

// Creates the zero-filled map and applies every assignment. False when the
// block cannot be allocated.
bool BuildCharSyllableMap();
void ReleaseCharSyllableMap();

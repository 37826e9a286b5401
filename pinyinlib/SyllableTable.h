// The library's vocabulary: 411 slots, slot 0 empty, slots 1..410 holding
// one toneless syllable each as an owned string.
#pragma once

#include "Halvik.h"

constexpr int kSyllableSlotCount = 411;
constexpr int kLastSyllableSlot = 410;

// Null until built; slot 0 (and any slot whose string could not be had) is
// the null handle.
extern HalvikString* SyllableTable;

// Creates the table and fills slots 1..410. False only when the block of
// slots itself cannot be allocated; a slot whose string cannot be had stays
// empty.
bool BuildSyllableTable();
// Frees every slot's string and the block.
void ReleaseSyllableTable();

// The constant text of slot 1..410, as compiled in.
const char* SyllableText(int slot);

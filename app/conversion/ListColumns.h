// Lists exported from other input methods carry columns: word<TAB>weight,
// word<TAB>pin yin[<TAB>weight], or, as fcitx5's and libpinyin's text
// dictionaries have them, word pin'yin [weight] with spaces. A line of
// columns gives the word, its reading (when it is one syllable per
// character, it wins over every other reading) and its weight; any other
// line is a word, as it always was.
#pragma once

#include <cstdint>
#include <string_view>

#include "WordSplit.h"
#include "WordSyllables.h"

namespace lorvane {
// The entry of one trimmed line.
ListEntry ListColumns(std::u16string_view line);

// The syllables of a reading column for word into out: syllables separated
// by spaces or ', each one the library knows; false when it is not one per
// character.
bool ReadColumn(std::u16string_view word, std::u16string_view reading, WordSyllables& out);
}  // namespace lorvane

// The third stage: where a word's syllables come from, one per character.
#pragma once

#include <cstdint>
#include <string_view>

#include "WordSyllables.h"

namespace lorvane {
class ReadingSource {
 public:
  virtual ~ReadingSource() = default;
  // The reading of word number `number` (1-based) into out, an empty
  // syllable for a character without one.
  virtual void Read(uint64_t number, std::u16string_view word, WordSyllables& out) = 0;
  // The word last read was written to the dictionary.
  virtual void Written(uint64_t, std::u16string_view) {}
};
}  // namespace lorvane

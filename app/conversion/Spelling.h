// How each engine spells a word's syllables: ü after l and n as v, after j,
// q and x as u, and only the syllables the engine knows.
#pragma once

#include <string>
#include <string_view>

#include "WordSyllables.h"

namespace lorvane {
class Speller {
 public:
  virtual ~Speller() = default;
  // Spells a word's syllables into spelled; false, with the first syllable
  // the engine does not know in unknown, when it cannot take them.
  bool Spell(const WordSyllables& syllables, WordSyllables& spelled, std::string& unknown) const;
  // The engine's spelling of one syllable; empty when it does not know it.
  virtual std::string_view SpellOne(std::string_view syllable) const = 0;
};

// Any syllable of lower-case letters (Rime, whose dictionary defines its
// syllables, and the formats read by their own engines' letters).
class LetterSpeller : public Speller {
 public:
  std::string_view SpellOne(std::string_view syllable) const override;
};

// Only libime's own syllables (data/LibimeSyllables.inc).
class LibimeSpeller : public Speller {
 public:
  std::string_view SpellOne(std::string_view syllable) const override;
};
}  // namespace lorvane

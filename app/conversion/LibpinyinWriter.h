// -p libpinyin: ibus-libpinyin's Import Dictionary text: word, space,
// pin'yin, and the list's weight as the frequency when it has one; UTF-8,
// LF. libpinyin takes phrases of at most 15 characters (MAX_PHRASE_LENGTH,
// 16, excluded), and any syllable of letters its parser reads.
#pragma once

#include "SpelledWriter.h"

namespace lorvane {
class LibpinyinWriter : public SpelledWriter {
 public:
  LibpinyinWriter() : SpelledWriter(std::make_unique<LetterSpeller>()) {}
  size_t MaxCharacters() const override { return 15; }

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;
};
}  // namespace lorvane

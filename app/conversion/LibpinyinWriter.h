// -p libpinyin: ibus-libpinyin's Import Dictionary text: word, space,
// pin'yin, and the list's weight as the frequency when it has one; UTF-8,
// LF. libpinyin takes any syllable of letters that its parser reads.
#pragma once

#include "SpelledWriter.h"

namespace lorvane {
class LibpinyinWriter : public SpelledWriter {
 public:
  LibpinyinWriter() : SpelledWriter(std::make_unique<LetterSpeller>()) {}

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;
};
}  // namespace lorvane

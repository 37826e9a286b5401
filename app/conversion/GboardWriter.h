// -p gboard: a zip holding dictionary.txt, as Gboard imports it (Settings →
// Dictionary → Personal dictionary → Import): a first line
// "# Gboard Dictionary version:1", then code, TAB, word, TAB, zh-CN, the code
// being the syllables joined; UTF-8 without a byte-order mark, LF. The zip's
// entry is stored, so the text is kept until the list is read.
#pragma once

#include <string>

#include "SpelledWriter.h"

namespace lorvane {
class GboardWriter : public SpelledWriter {
 public:
  GboardWriter() : SpelledWriter(std::make_unique<LetterSpeller>()) {}
  void Begin(const std::u16string& path, OutputBuffer& out) override;
  void End(OutputBuffer& out) override;

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;

 private:
  std::string text_, code_;
};
}  // namespace lorvane

// -p macos: a property list, an array of {phrase, shortcut} dictionaries,
// which macOS takes when the file is dragged into System Settings →
// Keyboard → Text Replacements; the shortcut is the syllables joined.
#pragma once

#include <string>

#include "SpelledWriter.h"

namespace lorvane {
class MacosWriter : public SpelledWriter {
 public:
  MacosWriter() : SpelledWriter(std::make_unique<LetterSpeller>()) {}
  void Begin(const std::u16string& path, OutputBuffer& out) override;
  void End(OutputBuffer& out) override;

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;

 private:
  std::string code_;
};
}  // namespace lorvane

// -p fcitx5: libime's text dictionary, as libime_pinyindict compiles it:
// word, space, syl'syl, space, 0; UTF-8, LF. It knows only its own
// syllables and stops the whole compilation at the first it does not; it
// takes words of any length.
#pragma once

#include "SpelledWriter.h"

namespace lorvane {
class Fcitx5Writer : public SpelledWriter {
 public:
  Fcitx5Writer() : SpelledWriter(std::make_unique<LibimeSpeller>()) {}

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;
};
}  // namespace lorvane

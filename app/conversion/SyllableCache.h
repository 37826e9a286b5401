// The library's syllables as the conversion asks for them: once per
// distinct character, remembered as bytes in the ANSI code page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "GetPY.h"

namespace lorvane {
// The library's answers never change once it is loaded, so a run asks it
// once per distinct character and remembers, as bytes in the ANSI code page,
// the character itself and its annotation (a space and the syllable).
class SyllableCache {
 public:
  // Every view given out may be read this many bytes past its end, so that
  // a short one can be copied as one fixed-size block.
  static constexpr size_t kSlack = 8;

  explicit SyllableCache(SyllableSource source);

  // The character's own bytes; lost tells whether the code page lacks it
  // (written as '?'). A surrogate has no bytes of its own: its word is
  // written as a whole (see TextToAnsi).
  std::string_view Bytes(char16_t c, bool& lost) {
    const Entry& e = Find(c);
    lost = e.lost;
    return std::string_view(pool_.data() + e.offset, e.bytes);
  }
  // A space and the syllable, as GetPY gives them; a lone space for none.
  std::string_view Spaced(char16_t c) {
    const Entry& e = Find(c);
    return std::string_view(pool_.data() + e.offset + e.bytes, e.spaced);
  }

 private:
  struct Entry {
    uint32_t offset = 0;
    uint16_t bytes = 0, spaced = 0;
    bool lost = false, known = false;
  };
  const Entry& Find(char16_t c) {
    const std::unique_ptr<Entry[]>& page = pages_[c >> 8];
    if (page && page[c & 0xFF].known) return page[c & 0xFF];
    return Ask(c);
  }
  const Entry& Ask(char16_t c);

  SyllableSource source_;
  // By unit, in pages of 256 made as the list uses them; the bytes lie in
  // pool_, each entry followed by kSlack spare bytes. A view lasts until the
  // next question.
  std::array<std::unique_ptr<Entry[]>, 256> pages_;
  std::string pool_;
};
}  // namespace lorvane

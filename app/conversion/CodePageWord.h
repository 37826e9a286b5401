// A word as the ANSI code page writes it, for the profiles written in it
// (default, google-tsv): its characters' bytes from the syllable cache.
#pragma once

#include <cstddef>
#include <string_view>

#include "OutputBuffer.h"
#include "SyllableCache.h"

namespace lorvane {
class CodePageWord {
 public:
  explicit CodePageWord(SyllableCache& cache) : cache_(cache) {}
  // Appends word; returns how many of its characters the code page lacks
  // (written as '?').
  size_t Append(std::u16string_view word, OutputBuffer& out) {
    // A surrogate pair is one character to the code page: the word goes as
    // a whole.
    for (const char16_t c : word)
      if (c >= 0xD800 && c < 0xE000) return AppendWhole(word, out);
    size_t lost = 0;
    for (const char16_t c : word) {
      bool missing = false;
      out.AppendCached(cache_.Bytes(c, missing));
      lost += missing;
    }
    return lost;
  }

 private:
  size_t AppendWhole(std::u16string_view word, OutputBuffer& out);
  SyllableCache& cache_;
};
}  // namespace lorvane

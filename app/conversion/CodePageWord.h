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
  size_t Append(std::u16string_view word, OutputBuffer& out);

 private:
  SyllableCache& cache_;
};
}  // namespace lorvane

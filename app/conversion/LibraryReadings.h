// Each character as the library reads it, through the syllable cache (the
// window, and lorvane-cli's default).
#pragma once

#include "ReadingSource.h"
#include "SyllableCache.h"

namespace lorvane {
static_assert(SyllableCache::kSlack >= WordSyllables::kBlock, "the cache's views copy as one block");

class LibraryReadings : public ReadingSource {
 public:
  explicit LibraryReadings(SyllableCache& cache) : cache_(cache) {}
  void Read(uint64_t, std::u16string_view word, WordSyllables& out) override {
    out.clear();
    for (const char16_t c : word) out.AppendCached(cache_.Spaced(c));
  }

 private:
  SyllableCache& cache_;
};
}  // namespace lorvane

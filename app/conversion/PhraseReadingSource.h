// Words as the phrase readings and the user's corrections read them
// (PhraseReadings), the library's syllable where they give none. A word
// whose reading rests on a doubtful default is counted and reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PhraseReadings.h"
#include "ReadingSource.h"
#include "SyllableCache.h"

namespace lorvane {
using DoubtfulWord = std::function<void(uint64_t number, std::u16string_view word, const std::vector<CharReading>&)>;

class PhraseReadingSource : public ReadingSource {
 public:
  PhraseReadingSource(const PhraseReadings& readings, ReadingMode mode, SyllableCache& cache,
                      const DoubtfulWord& onDoubtful, uint64_t& doubtful);
  void Read(uint64_t number, std::u16string_view word, WordSyllables& out) override;
  // A written word whose reading is in doubt is counted and reported.
  void Written(uint64_t number, std::u16string_view word) override;

 private:
  const PhraseReadings& readings_;
  ReadingMode mode_;
  SyllableCache& cache_;
  const DoubtfulWord& onDoubtful_;
  uint64_t& doubtful_;
  // " xing" for each of the library's slots, padded as the cache's are, and
  // a view of each without the padding.
  std::vector<std::string> spacedSlots_;
  std::vector<std::string_view> slots_;
  std::vector<CharReading> reading_;
  bool doubtfulWord_ = false;
};
}  // namespace lorvane

// The review list: the words whose phrase-mode reading is least sure, each
// once, in the --phrases format, for the user to check and feed back as
// corrections. The converter and the page write it alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "PhraseReadings.h"
#include "SyllableCache.h"

namespace lorvane {
// The list's first line: what it is and how to use it.
extern const char kReviewHeader[];

// A line of the review list, in UTF-8 and in the --phrases format: the
// word, its reading, and as a comment each doubtful character with its other
// common readings: 行走<TAB>xing zou<TAB># 其他读音：行 hang
std::string ReviewLine(std::u16string_view word, const std::vector<CharReading>& reading,
                       const PhraseReadings& readings, SyllableCache& syllables);

// The lines of ConversionSettings::onDoubtful's words: each word once, and
// afresh when the run begins again.
class ReviewLines {
 public:
  ReviewLines(const PhraseReadings& readings, SyllableCache& syllables) : readings_(readings), syllables_(syllables) {}
  // True when the run began again: the lines so far are void.
  bool Restarted(uint64_t number);
  // The word's line, or "" for a word already listed.
  std::string Line(std::u16string_view word, const std::vector<CharReading>& reading);
  // The words listed since the run (last) began.
  size_t Listed() const { return listed_.size(); }

 private:
  const PhraseReadings& readings_;
  SyllableCache& syllables_;
  std::unordered_set<std::u16string> listed_;
  uint64_t lastNumber_ = 0;
};
}  // namespace lorvane

/*
 * Reads each word's syllables from the phrase readings, taking the cache's syllable for characters
 * they leave at slot 0, and remembers whether any character's reading was doubtful; Written then
 * counts and reports that word.
 */
#include "PhraseReadingSource.h"

#include <algorithm>

namespace lorvane {
PhraseReadingSource::PhraseReadingSource(const PhraseReadings& readings, ReadingMode mode, SyllableCache& cache,
                                         const DoubtfulWord& onDoubtful, uint64_t& doubtful)
    : readings_(readings), mode_(mode), cache_(cache), onDoubtful_(onDoubtful), doubtful_(doubtful) {
  // Padded as the cache's views are, so that both are copied as one block.
  for (uint16_t slot = 0; slot <= 410; ++slot)
    spacedSlots_.push_back(" " + std::string(PhraseReadings::Syllable(slot)) +
                           std::string(WordSyllables::kBlock, '\0'));
  // Views are taken only after all the strings are in place, since growing spacedSlots_ could move
  // short strings' buffers.
  for (const std::string& s : spacedSlots_)
    slots_.push_back(std::string_view(s).substr(0, s.size() - WordSyllables::kBlock));
}

void PhraseReadingSource::Read(uint64_t, std::u16string_view word, WordSyllables& out) {
  readings_.Read(word, mode_, reading_);
  doubtfulWord_ = std::any_of(reading_.begin(), reading_.end(), [](const CharReading& r) { return r.doubtful; });
  out.clear();
  for (size_t i = 0; i < word.size(); ++i) {
    const uint16_t slot = reading_[i].slot;
    // Slot 0 means the tables give no reading, so the cache supplies the character's syllable.
    out.AppendCached(slot ? slots_[slot] : cache_.Spaced(word[i]));
  }
}

void PhraseReadingSource::Written(uint64_t number, std::u16string_view word) {
  if (!doubtfulWord_) return;
  ++doubtful_;
  if (onDoubtful_) onDoubtful_(number, word, reading_);
}
}  // namespace lorvane

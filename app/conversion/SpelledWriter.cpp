/*
 * Screens each entry and keeps the syllables that the screen spelled, then hands them with the
 * UTF-8 word to the profile's Entry.
 */
#include "SpelledWriter.h"

#include "TextUtf8.h"

namespace lorvane {
Refusal SpelledWriter::Decide(const WordEntry& entry) {
  if (entry.word.empty()) return Refusal::Empty;
  if (entry.syllables.Lacks()) return Refusal::LacksSyllable;
  if (!speller_->Spell(entry.syllables, spelled_, unknown_)) return Refusal::UnknownSyllable;
  // A MaxCharacters of 0 sets no limit.
  if (MaxCharacters() && entry.syllables.size() > MaxCharacters()) return Refusal::TooLong;
  return Refusal::None;
}

// spelled_ comes from the last Decide, so Decide must see this same entry first.
void SpelledWriter::Write(const WordEntry& entry, OutputBuffer& out) {
  utf8_.clear();
  AppendUtf8(entry.word, utf8_);
  Entry(entry, utf8_, spelled_, out);
}
}  // namespace lorvane

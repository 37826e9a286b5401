// What the phrase readings' tests share: a word's reading as text, a table
// from text, and the description of a failure.
#pragma once

#include <string>

#include "GetPY.h"
#include "PhraseReadings.h"
#include "TextUtf8.h"

namespace lorvane::phrase_test {
// The word's syllables as a line would carry them, the library answering
// where the readings leave it (slot 0); a doubtful character is marked '?'.
inline std::string Reading(const PhraseReadings& readings, const std::u16string& word, ReadingMode mode) {
  std::vector<CharReading> out;
  readings.Read(word, mode, out);
  std::string text;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i) text += ' ';
    text += out[i].slot ? std::string(PhraseReadings::Syllable(out[i].slot))
                        : Utf16ToUtf8(GetPY(std::u16string(1, word[i]))).substr(1);
    if (out[i].doubtful) text += '?';
  }
  return text;
}

inline PhraseReadings FromTable(const std::string& table) {
  PhraseReadings r;
  r.LoadTableText(table, "fixture");
  return r;
}
}  // namespace lorvane::phrase_test

// The writers' side of the chain: one writer per profile (each in its own
// file), which decides for each word whether its engine can take it (or why
// not) and then writes its entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "OutputBuffer.h"
#include "WordSyllables.h"

namespace lorvane {
// A word as the writers get it.
struct WordEntry {
  std::u16string_view word;
  // One syllable per UTF-16 unit, empty where the character has none.
  const WordSyllables& syllables;
  // The list's own weight for the word (a frequency column); 0 for none.
  uint32_t weight = 0;
};

// Why a word is left out of a dictionary.
enum class Refusal {
  None,             // written
  Empty,            // no word, no entry (not counted)
  LacksSyllable,    // a character without a syllable
  UnknownSyllable,  // a syllable the engine does not know
  TooLong,          // more characters than the engine allows
  CodeTooLong,      // more letters of pinyin than the engine allows
};

class ProfileWriter {
 public:
  virtual ~ProfileWriter() = default;
  // A dictionary at path begins: its header, and anything kept from an
  // earlier pass forgotten.
  virtual void Begin(const std::u16string& path, OutputBuffer& out);
  // Whether the engine can take the word, or why not.
  virtual Refusal Decide(const WordEntry& entry) = 0;
  // Writes the entry of a word Decide took, just after deciding it.
  virtual void Write(const WordEntry& entry, OutputBuffer& out) = 0;
  // After the last word: a file laid out as a whole is written here.
  virtual void End(OutputBuffer&) {}

  // The first syllable refused as unknown.
  const std::string& Unknown() const { return unknown_; }
  // The most characters, and letters of pinyin, a word may have; 0: no limit.
  virtual size_t MaxCharacters() const { return 0; }
  virtual size_t MaxCodeLetters() const { return 0; }
  // Characters written as '?' (the code page lacks them).
  virtual uint64_t Lost() const { return 0; }

 protected:
  std::string unknown_;
};
}  // namespace lorvane

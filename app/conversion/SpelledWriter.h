// The common part of the writers whose engines read UTF-8 and spell the
// syllables their own way: a word lacking a syllable, holding one the
// engine does not know or longer than it allows is left out; otherwise the
// profile lays out its entry from the word in UTF-8 and the spelled
// syllables.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ProfileWriter.h"
#include "Spelling.h"

namespace lorvane {
class SpelledWriter : public ProfileWriter {
 public:
  explicit SpelledWriter(std::unique_ptr<Speller> speller) : speller_(std::move(speller)) {}
  Refusal Decide(const WordEntry& entry) override;
  void Write(const WordEntry& entry, OutputBuffer& out) override;

 protected:
  // The entry of a word taken, in UTF-8 as word, with its spelled
  // syllables.
  virtual void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled,
                     OutputBuffer& out) = 0;
  // The syllables as Decide spelled them.
  const WordSyllables& Spelled() const { return spelled_; }

 private:
  std::unique_ptr<Speller> speller_;
  WordSyllables spelled_;
  std::string utf8_;
};
}  // namespace lorvane

// -p rime: a whole NAME.dict.yaml, UTF-8, LF: a header naming the
// dictionary after its file, then word, TAB, syllables, TAB, weight. Any
// syllable of lower-case letters goes, since the dictionary defines the
// syllables and a schema's speller reads them from it; no length limit
// (librime 1.8 takes and offers words of a thousand characters).
#pragma once

#include <string>

#include "SpelledWriter.h"

namespace lorvane {
class RimeWriter : public SpelledWriter {
 public:
  RimeWriter();
  void Begin(const std::u16string& path, OutputBuffer& out) override;

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;
};

// Rime's name for the dictionary written to path: the file's name less
// ".dict.yaml" (or, failing that, less its last extension); "lorvane" for
// standard output ("-").
std::string RimeDictionaryName(const std::u16string& path);
// Whether Rime finds a dictionary at path under its name (NAME.dict.yaml).
bool IsRimeDictionaryFileName(const std::u16string& path);
}  // namespace lorvane

// The chain strung together over one open word list: its text split into
// words, each word read, decided and written by the profile's writer, the
// bytes handed to the dictionary sink in batches. A pass may run again from
// the list's start, into another dictionary.
#pragma once

#include <memory>
#include <string>

#include "Conversion.h"
#include "OutputBuffer.h"
#include "ProfileWriter.h"
#include "ReadingSource.h"
#include "WordSplit.h"

namespace lorvane {
class ConversionPass : private EntryTarget {
 public:
  ConversionPass(ConversionFrontEnd& frontEnd, SyllableCache& syllables, const ConversionSettings& settings,
                 ConversionSummary& summary, WordList& list, std::u16string separator);
  ~ConversionPass() override;

  // The dictionary at path, through the front end; never the list itself.
  std::unique_ptr<DictionarySink> Open(const std::u16string& path);
  // The whole list into sink, the dictionary at path, the summary afresh. A
  // failed write ends it early; the sink's Commit reports it.
  void Run(DictionarySink& sink, const std::u16string& path);

 private:
  void Take(const ListEntry& entry) override;
  void Record(Refusal refusal);

  ConversionFrontEnd& frontEnd_;
  const ConversionSettings& settings_;
  ConversionSummary& summary_;
  WordList& list_;
  std::u16string separator_;
  std::unique_ptr<ReadingSource> readings_;
  std::unique_ptr<ProfileWriter> writer_;
  WordSyllables syllables_;
  OutputBuffer* out_ = nullptr;
  // Where the summary names the word being made (ConversionSummary).
  uint64_t where_ = 0;
  bool ran_ = false;
};
}  // namespace lorvane

// -p google-tsv: word, TAB, 1, TAB, the syllables; CR LF after each line;
// ANSI code page. A word lacking a syllable is left out.
#pragma once

#include "CodePageWord.h"
#include "ProfileWriter.h"

namespace lorvane {
class GoogleTsvWriter : public ProfileWriter {
 public:
  explicit GoogleTsvWriter(SyllableCache& cache) : word_(cache) {}
  void Begin(const std::u16string& path, OutputBuffer& out) override;
  Refusal Decide(const WordEntry& entry) override;
  void Write(const WordEntry& entry, OutputBuffer& out) override;
  uint64_t Lost() const override { return lost_; }

 private:
  CodePageWord word_;
  uint64_t lost_ = 0;
};
}  // namespace lorvane

// -p default, Google Pinyin's import format and the window's: the word in
// the ANSI code page, then a space and a syllable per character; CR LF
// between lines. Every word has its line, with a blank where a syllable is
// missing.
#pragma once

#include "CodePageWord.h"
#include "ProfileWriter.h"

namespace lorvane {
class DefaultWriter : public ProfileWriter {
 public:
  explicit DefaultWriter(SyllableCache& cache) : word_(cache) {}
  void Begin(const std::u16string& path, OutputBuffer& out) override;
  Refusal Decide(const WordEntry&) override { return Refusal::None; }
  void Write(const WordEntry& entry, OutputBuffer& out) override;
  uint64_t Lost() const override { return lost_; }

 private:
  CodePageWord word_;
  bool first_ = true;
  uint64_t lost_ = 0;
};
}  // namespace lorvane

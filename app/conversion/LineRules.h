// A word per line, as lists exported by hand have them: lines end at CR LF,
// LF or CR; spaces (the ideographic one too) and tabs around a word are
// trimmed; blank lines and lines starting with '#' are left out and counted;
// a line of columns gives its word's reading and weight (ListColumns.h).
#pragma once

#include <cstdint>

#include "Splitters.h"
#include "WordSplit.h"

namespace lorvane {
class LineRules : public WordSplit {
 public:
  // Counts the lines left out into blank and comment.
  LineRules(uint64_t& blank, uint64_t& comment) : blank_(blank), comment_(comment) {}
  void Feed(std::u16string_view text, EntryTarget& to) override;
  void Finish(EntryTarget& to) override;

 private:
  void Line(std::u16string_view line, EntryTarget& to);
  LineSplitter lines_;
  uint64_t& blank_;
  uint64_t& comment_;
  uint64_t number_ = 0;
};
}  // namespace lorvane

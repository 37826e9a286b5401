// The second stage: the list's text, piece by piece, split into words (at
// the separator, or by the line rules), each handed to the next stage.
#pragma once

#include <cstdint>
#include <string_view>

namespace lorvane {
// A word as the list gives it, with the columns of a line that has them.
struct ListEntry {
  std::u16string_view word;
  // Its reading as the list writes it (pin yin, pin'yin); empty for none.
  std::u16string_view reading = {};
  // Its weight (a frequency); 0 for none.
  uint32_t weight = 0;
  // Split by lines, its line in the list; 0 otherwise.
  uint64_t line = 0;
};

// The stage that takes the words.
class EntryTarget {
 public:
  virtual ~EntryTarget() = default;
  // The view lasts until the call returns.
  virtual void Take(const ListEntry& entry) = 0;
};

class WordSplit {
 public:
  virtual ~WordSplit() = default;
  virtual void Feed(std::u16string_view text, EntryTarget& to) = 0;
  // After the last piece.
  virtual void Finish(EntryTarget& to) = 0;
};
}  // namespace lorvane

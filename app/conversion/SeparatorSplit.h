// Words between occurrences of the separator (the window's split), compared
// without regard to letter case; every piece between two is a word, empty
// ones included.
#pragma once

#include <string>

#include "Splitters.h"
#include "WordSplit.h"

namespace lorvane {
class SeparatorSplit : public WordSplit {
 public:
  explicit SeparatorSplit(std::u16string separator) : splitter_(std::move(separator)) {}
  void Feed(std::u16string_view text, EntryTarget& to) override {
    splitter_.Feed(text, [&](std::u16string_view word) { to.Take(ListEntry{word}); });
  }
  void Finish(EntryTarget& to) override {
    splitter_.Finish([&](std::u16string_view word) { to.Take(ListEntry{word}); });
  }

 private:
  Splitter splitter_;
};
}  // namespace lorvane

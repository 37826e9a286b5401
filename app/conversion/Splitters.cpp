/*
 * Holds the out-of-line parts of Splitter and a one-shot Split built on it. The constructor
 * decides whether matching folds case. Fold keeps a folded copy of the held text in step with it.
 * Consume drops the units already handed out and sets where the next scan resumes.
 */
#include "Splitters.h"

#include <algorithm>

#include "TextCase.h"

namespace lorvane {

std::vector<std::u16string> Split(const std::u16string& text, const std::u16string& sep) {
  std::vector<std::u16string> words;
  Splitter splitter(sep);
  auto keep = [&](std::u16string_view word) { words.emplace_back(word); };
  splitter.Feed(text, keep);
  splitter.Finish(keep);
  return words;
}

Splitter::Splitter(std::u16string sep) : sep_(std::move(sep)) {
  // Folding is needed only for letters or non-ASCII units; a separator such as ", " or TAB is
  // compared as it is.
  fold_ = std::any_of(sep_.begin(), sep_.end(),
                      [](char16_t c) { return c >= 0x80 || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
  foldedSep_ = fold_ ? FoldCase(sep_) : sep_;
}

void Splitter::Fold(bool last) {
  if (!fold_) return;
  size_t end = text_.size();
  if (!last && end > folded_.size() && text_[end - 1] >= 0xD800 && text_[end - 1] < 0xDC00) --end;
  // Scan finds positions in folded_ and cuts text_ at them, so each folded unit must stand where
  // its original does.
  if (end > folded_.size()) folded_ += FoldCase(text_.substr(folded_.size(), end - folded_.size()));
}

void Splitter::Consume(size_t n) {
  text_.erase(0, n);
  if (fold_) folded_.erase(0, n);
  // A separator may begin in the last sep - 1 units and end in the next piece.
  const size_t seen = fold_ ? folded_.size() : text_.size();
  // For example, with sep "ab" and "xya" still held, from_ becomes 2, so the next scan starts at
  // the a.
  from_ = seen >= sep_.size() ? seen - sep_.size() + 1 : 0;
}
}  // namespace lorvane

// One word's reading as the chain hands it from the reading source to the
// writers: a syllable per character (UTF-16 unit), as ASCII text, kept in
// one buffer as " syl syl", so a writer that wants them spaced takes them
// in one piece. A character without a syllable has an empty one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
class WordSyllables {
 public:
  // AppendCached's views are readable this many bytes past their end, and
  // so is Spaced().
  static constexpr size_t kBlock = 8;
  static constexpr size_t kPad = 16;

  void clear() {
    used_ = 0;
    count_ = 0;
    lacks_ = false;
    ends_.clear();
  }
  void push_back(std::string_view syllable) {
    Reserve(syllable.size() + 1);
    bytes_[used_++] = ' ';
    Put(syllable);
    End(syllable.empty());
  }
  // A space and the syllable (a lone space for none).
  void AppendSpaced(std::string_view spaced) {
    Reserve(spaced.size());
    Put(spaced);
    End(spaced.size() <= 1);
  }
  // The same for a view readable kBlock bytes past its end (the syllable
  // cache's): a short one is copied as one fixed-size block.
  void AppendCached(std::string_view spaced) {
    if (spaced.size() > kBlock) return AppendSpaced(spaced);
    Reserve(kBlock);
    std::memcpy(&bytes_[used_], spaced.data(), kBlock);
    used_ += spaced.size();
    End(spaced.size() <= 1);
  }
  size_t size() const { return count_; }
  // Syllable i; the boundaries are found on the first call after a change.
  std::string_view operator[](size_t i) const {
    if (ends_.size() != count_) FindEnds();
    const size_t begin = (i ? ends_[i - 1] : 0) + 1;
    return std::string_view(bytes_.data() + begin, ends_[i] - begin);
  }
  // Every syllable after a space: " zhong guo", "  guo" for a missing one;
  // readable kPad bytes past its end.
  std::string_view Spaced() const { return std::string_view(bytes_.data(), used_); }
  // Does a character lack a syllable?
  bool Lacks() const { return lacks_; }

 private:
  void Reserve(size_t more) {
    if (used_ + more + kPad > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, used_ + more + kPad + 64));
  }
  void Put(std::string_view bytes) {
    std::memcpy(&bytes_[used_], bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void End(bool empty) {
    ++count_;
    lacks_ = lacks_ || empty;
  }
  // Each syllable begins at a space: syllables hold none.
  void FindEnds() const {
    ends_.clear();
    for (size_t at = 1; at <= used_; ++at)
      if (at == used_ || bytes_[at] == ' ') ends_.push_back(static_cast<uint32_t>(at));
  }

  std::string bytes_;
  size_t used_ = 0, count_ = 0;
  bool lacks_ = false;
  mutable std::vector<uint32_t> ends_;
};
}  // namespace lorvane

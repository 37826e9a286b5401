// The splits of a word list's text into words: at a separator, or into
// lines. Both take the text piece by piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

// The pieces of text between occurrences of sep, compared without regard to
// letter case. An empty text gives no words; an empty sep the whole text as
// one word; a sep at either end or two in a row give empty words.
std::vector<std::u16string> Split(const std::u16string& text, const std::u16string& sep);

// The same split over text that arrives piece by piece: each word goes to
// onWord(std::u16string_view) as soon as the separator after it is seen (the
// last one on Finish), whatever the pieces' boundaries. The view lasts until
// the next call. Only the word being read is held, so a huge word costs its
// own size and nothing else does.
class Splitter {
 public:
  explicit Splitter(std::u16string sep);

  template <class OnWord>
  void Feed(std::u16string_view piece, OnWord&& onWord) {
    if (piece.empty()) return;
    any_ = true;
    text_.append(piece);
    Scan(false, onWord);
  }

  template <class OnWord>
  void Finish(OnWord&& onWord) {
    if (!any_) return;
    Scan(true, onWord);
    onWord(std::u16string_view(text_));
    text_.clear();
    folded_.clear();
    from_ = 0;
    any_ = false;
  }

 private:
  template <class OnWord>
  void Scan(bool last, OnWord& onWord) {
    if (sep_.empty()) return;
    Fold(last);
    const std::u16string& seen = fold_ ? folded_ : text_;
    // A plain scan for the separator's first unit: words are short, and a
    // call of find per word would cost more than the scan itself.
    const char16_t* data = seen.data();
    const char16_t first = foldedSep_[0];
    const size_t n = seen.size(), m = foldedSep_.size();
    size_t start = 0;
    for (size_t at = from_; at + m <= n; ++at) {
      if (data[at] != first ||
          (m > 1 && std::char_traits<char16_t>::compare(data + at + 1, foldedSep_.data() + 1, m - 1) != 0))
        continue;
      onWord(std::u16string_view(text_).substr(start, at - start));
      start = at + m;
      at = start - 1;
    }
    Consume(start);
  }
  // Brings folded_ up to text_; unless last, a high surrogate at the end
  // waits to be folded with its partner.
  void Fold(bool last);
  // Drops the first n units, already handed out.
  void Consume(size_t n);

  std::u16string sep_, foldedSep_;
  // Separators of ASCII non-letters match only themselves: no folding.
  bool fold_ = true;
  std::u16string text_, folded_;
  size_t from_ = 0;  // where the next search may start
  bool any_ = false;
};

// Text split into lines at CR LF, LF or CR, piece by piece: each line goes
// to onLine(std::u16string_view) without its break; a final break adds no
// line. The view lasts until the next call.
class LineSplitter {
 public:
  template <class OnLine>
  void Feed(std::u16string_view piece, OnLine&& onLine) {
    size_t start = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
      const char16_t c = piece[i];
      if (c == u'\n' && afterCr_ && i == start && pending_.empty()) {
        // The LF of a CR LF.
        afterCr_ = false;
        start = i + 1;
        continue;
      }
      afterCr_ = false;
      if (c != u'\r' && c != u'\n') continue;
      if (pending_.empty()) {
        onLine(piece.substr(start, i - start));
      } else {
        pending_.append(piece.substr(start, i - start));
        onLine(std::u16string_view(pending_));
        pending_.clear();
      }
      start = i + 1;
      afterCr_ = c == u'\r';
    }
    pending_.append(piece.substr(start));
  }

  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (!pending_.empty()) onLine(std::u16string_view(pending_));
    pending_.clear();
    afterCr_ = false;
  }

 private:
  std::u16string pending_;  // the line read so far
  bool afterCr_ = false;
};
}  // namespace lorvane

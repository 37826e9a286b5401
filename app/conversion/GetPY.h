// A word's pinyin annotation: for each character (UTF-16 unit) one space and
// its syllable, as the library gives it for the character's ANSI code.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The syllable of one character code as ANSI bytes; empty for none.
using SyllableSource = std::function<std::string(int32_t code)>;

// Through the program's library binding, TheHalvik().
std::u16string GetPY(std::u16string con);
std::u16string GetPY(const std::u16string& con, const SyllableSource& source);

// The binding as a SyllableSource.
SyllableSource HalvikSyllables();

// The library's answers never change once it is loaded, so a run asks it
// once per distinct character and remembers the syllable as text.
class SyllableCache {
 public:
  explicit SyllableCache(SyllableSource source);

  // The syllable of one character.
  std::u16string_view Of(char16_t c) { return Spaced(c).substr(1); }

  // GetPY's annotation of word, appended to out; true when a character of a
  // non-empty word has no syllable.
  // out: a std::u16string, or anything else with append(std::u16string_view).
  template <class Out>
  bool Annotate(std::u16string_view word, Out& out) {
    bool lacks = false;
    for (const char16_t c : word) {
      const std::u16string_view spaced = Spaced(c);
      lacks = lacks || spaced.size() == 1;
      out.append(spaced);
    }
    return lacks;
  }

 private:
  static constexpr uint32_t kUnasked = 0xFFFFFFFF;
  // A space and the syllable, as the annotation holds it.
  std::u16string_view Spaced(char16_t c) {
    const std::unique_ptr<uint32_t[]>& page = pages_[c >> 8];
    const uint32_t slot = page ? page[c & 0xFF] : kUnasked;
    return slot != kUnasked ? std::u16string_view(texts_[slot]) : Ask(c);
  }
  std::u16string_view Ask(char16_t c);

  SyllableSource source_;
  // By unit, in pages of 256 made as the list uses them: an index into texts_.
  std::array<std::unique_ptr<uint32_t[]>, 256> pages_;
  // A deque keeps the texts in place as it grows, and with them the views
  // handed out.
  std::deque<std::u16string> texts_;
};

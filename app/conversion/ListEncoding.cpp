#include "ListEncoding.h"

#include <algorithm>
#include <optional>

#include "AnsiCodePage.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// Chinese ideographs, those of the supplementary planes included.
bool IsIdeograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A Latin letter with a diacritic (é, ü, ǚ): Latin-1's letters and the
// Latin Extended-A and -B blocks.
bool IsAccentedLatin(char32_t c) { return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7; }

// How a character beyond ASCII of the UTF-8 reading counts, by itself.
int Utf8Weight(char32_t c) {
  // Ideographs, CJK and general punctuation, full-width forms, emoji.
  if (IsIdeograph(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x2000 && c <= 0x206F) ||
      (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1FAFF) || c == 0xFE0F)
    return 1;
  // What a GBK pair reads as in UTF-8 (two bytes: U+0080..U+07FF), and the
  // private use area.
  if (c < 0x800 || (c >= 0xE000 && c <= 0xF8FF)) return -1;
  return 0;
}

// How a character beyond ASCII of the ANSI reading counts. In code page 936
// the common ones are GB2312's: its first level of hanzi (rows 16 to 55,
// lead bytes B0 to D7) and its punctuation and full-width rows (A1, A3);
// other hanzi and GB2312's other symbols are possible; anything else is
// unlikely in a word list.
int AnsiWeight(char16_t c) {
  const unsigned code = static_cast<unsigned>(AnsiCharCode(c)) & 0xFFFFu, lead = code >> 8, trail = code & 0xFFu;
  if (AnsiCodePageNumber() == 936 && lead != 0 && trail >= 0xA1 && trail <= 0xFE) {
    if ((lead >= 0xB0 && lead <= 0xD7 && code <= 0xD7F9) || lead == 0xA1 || lead == 0xA3) return 1;
    if (lead >= 0xA2 && lead <= 0xA9) return 0;
  }
  return IsIdeograph(c) ? 0 : -1;
}

constexpr size_t kInvalid = static_cast<size_t>(-1);

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF) over
// whole sequences, each character given to take: the bytes used, an
// incomplete last sequence left over, or kInvalid.
template <typename Take>
size_t ValidUtf8(std::string_view bytes, Take&& take) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      take(static_cast<char32_t>(b));
      ++i;
      continue;
    }
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0Fu;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07u;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return kInvalid;
    }
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= bytes.size()) return i;
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return kInvalid;
      cp = cp << 6 | (c & 0x3Fu);
    }
    take(cp);
    i += extra + 1;
  }
  return i;
}
}  // namespace

// --- EncodingSniffer

void EncodingSniffer::Decide(ListEncoding encoding, size_t markSize) {
  decided_ = true;
  encoding_ = encoding;
  markSize_ = markSize;
}

namespace {
// UTF-16 without a mark, as its bytes plainly say: NULs in every other byte
// where the text is ASCII, always on the same side, and the units mostly
// ASCII or CJK. A GBK or UTF-8 list holds no NUL at all.
std::optional<ListEncoding> Utf16WithoutMark(std::string_view sample) {
  size_t evenNuls = 0, oddNuls = 0;
  for (size_t i = 0; i + 1 < sample.size(); i += 2) {
    evenNuls += sample[i] == 0;
    oddNuls += sample[i + 1] == 0;
  }
  if ((evenNuls == 0) == (oddNuls == 0)) return std::nullopt;
  const bool big = evenNuls > 0;
  size_t units = 0, plausible = 0;
  for (size_t i = 0; i + 1 < sample.size(); i += 2, ++units) {
    const auto a = static_cast<unsigned char>(sample[i]), b = static_cast<unsigned char>(sample[i + 1]);
    const char16_t c = static_cast<char16_t>(big ? a << 8 | b : b << 8 | a);
    plausible += (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\r' || c == u'\n' || (c >= 0x3000 && c <= 0x303F) ||
                 (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xD800 && c <= 0xDFFF) ||
                 (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
  }
  if (plausible * 10 < units * 9) return std::nullopt;
  return big ? ListEncoding::Utf16Be : ListEncoding::Utf16Le;
}
}  // namespace

void EncodingSniffer::Feed(std::string_view bytes) {
  if (decided_) return;
  if (!pastHead_) {
    // The head holds the mark, or enough text to tell UTF-16 without one;
    // until it is in, nothing else is decided.
    head_.append(bytes);
    if (head_.size() < kHead) return;
    return TakeHead();
  }
  // UTF-8: invalid anywhere means ANSI, at once.
  utf8Tail_.append(bytes);
  const size_t used = ValidUtf8(utf8Tail_, [this](char32_t c) { ScoreUtf8(c); });
  if (used == kInvalid) {
    utf8Valid_ = false;
    return Decide(ListEncoding::Ansi, 0);
  }
  utf8Tail_.erase(0, used);
  // The ANSI reading matters only while it is valid; ASCII counts for
  // nothing there, and leaves no lead byte behind.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
  if (ansiValid_ && !ansiLost_ && !(ascii && ansiTail_.empty())) {
    ansiTail_.append(bytes);
    scratch_.clear();
    const size_t whole = AnsiDecode(ansiTail_, false, scratch_);
    ansiValid_ = AnsiIsValid(std::string_view(ansiTail_).substr(0, whole));
    ScoreAnsi(scratch_);
    ansiTail_.erase(0, whole);
    // Both scores are in: an ANSI reading behind needs no more decoding.
    if (utf8Chars_ >= kScored && ansiChars_ >= kScored && !AnsiAhead()) ansiLost_ = true;
  }
}

bool EncodingSniffer::AnsiAhead() const {
  if (!ansiChars_ || !utf8Chars_) return false;
  const double utf8 = static_cast<double>(utf8Score_) / static_cast<double>(utf8Chars_);
  const double ansi = static_cast<double>(ansiScore_) / static_cast<double>(ansiChars_);
  return ansi > utf8;
}

// A character of the UTF-8 reading. A Latin letter with a diacritic is
// common in a word (Café, lü) and unlikely alone, where a GBK pair read as
// UTF-8 puts it; a middle dot likewise beside an ideograph (奥黛丽·赫本).
void EncodingSniffer::ScoreUtf8(char32_t c) {
  if (pending_) {
    const bool besideWord = pending_ == 0xB7 ? IsIdeograph(c) : IsAsciiLetter(c);
    utf8Score_ += besideWord ? 1 : -1;
    pending_ = 0;
  }
  if (c >= 0x80) multiByte_ = true;
  if (c >= 0x80 && utf8Chars_ < kScored) {
    ++utf8Chars_;
    if (IsAccentedLatin(c) || c == 0xB7) {
      const bool besideWord = c == 0xB7 ? IsIdeograph(previous_) : IsAsciiLetter(previous_);
      if (besideWord)
        ++utf8Score_;
      else
        pending_ = c;
    } else {
      utf8Score_ += Utf8Weight(c);
    }
  }
  previous_ = c;
}

void EncodingSniffer::ScoreAnsi(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c < 0x80) continue;
    if (ansiChars_ >= kScored) return;
    ++ansiChars_;
    ansiScore_ += AnsiWeight(c);
  }
}

void EncodingSniffer::TakeHead() {
  pastHead_ = true;
  const std::string head = std::move(head_);
  if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) return Decide(ListEncoding::Utf8, 3);
  if (head.compare(0, 2, "\xFF\xFE") == 0) return Decide(ListEncoding::Utf16Le, 2);
  if (head.compare(0, 2, "\xFE\xFF") == 0) return Decide(ListEncoding::Utf16Be, 2);
  if (const std::optional<ListEncoding> utf16 = Utf16WithoutMark(head)) return Decide(*utf16, 0);
  Feed(head);
}

ListEncoding EncodingSniffer::Finish(size_t& markSize) {
  if (!decided_ && !pastHead_) TakeHead();
  if (!decided_) {
    // A sequence cut short at the end is not UTF-8; a lead byte at the end
    // is no ANSI character.
    utf8Valid_ = utf8Valid_ && utf8Tail_.empty();
    if (!ansiTail_.empty()) ansiValid_ = ansiValid_ && AnsiIsValid(ansiTail_);
    if (pending_) utf8Score_ -= 1, pending_ = 0;  // alone at the end
    ListEncoding encoding = ListEncoding::Ansi;
    if (utf8Valid_ && multiByte_) {
      // Valid both ways: the reading whose characters are the more common
      // ones wins, UTF-8 when they are even. A GBK list that happens to be
      // valid UTF-8 reads there as lone letters of other scripts.
      encoding = ansiValid_ && !ansiLost_ && AnsiAhead() ? ListEncoding::Ansi : ListEncoding::Utf8;
    }
    Decide(encoding, 0);
  }
  markSize = markSize_;
  return encoding_;
}

// --- WordListDecoder

void WordListDecoder::Decode(std::string_view bytes, bool final, std::u16string& out) {
  if (!carry_.empty()) {
    carry_.append(bytes);
    bytes = carry_;
  }
  size_t used = 0;
  switch (encoding_) {
    case ListEncoding::Utf8: used = DecodeUtf8(bytes, final, out); break;
    case ListEncoding::Ansi: used = AnsiDecode(bytes, final, out); break;
    case ListEncoding::Utf16Le:
    case ListEncoding::Utf16Be: {
      const bool big = encoding_ == ListEncoding::Utf16Be;
      for (; used + 1 < bytes.size(); used += 2) {
        const auto a = static_cast<unsigned char>(bytes[used]), b = static_cast<unsigned char>(bytes[used + 1]);
        out.push_back(static_cast<char16_t>(big ? a << 8 | b : b << 8 | a));
      }
      if (final && used < bytes.size()) {
        out.push_back(u'\xFFFD');  // a lone last byte
        used = bytes.size();
      }
      break;
    }
  }
  carry_ = std::string(bytes.substr(used));
}
}  // namespace lorvane

#include "ListEncoding.h"

#include <algorithm>
#include <optional>

#include "AnsiCodePage.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
const char kWordList[] = "词条文件 ";
const char kDictionary[] = "辞典文件 ";

// Are all characters beyond ASCII Chinese ideographs (those of the
// supplementary planes included)?
bool IsIdeograph(char32_t c) {
  return c < 0x80 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         c >= 0x10000;
}

bool OnlyIdeographs(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return IsIdeograph(c) || (c >= 0xD800 && c <= 0xDFFF); });
}

constexpr size_t kInvalid = static_cast<size_t>(-1);

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF) over
// whole sequences: the bytes used, an incomplete last sequence left over, or
// kInvalid.
size_t ValidUtf8(std::string_view bytes, bool& multiByte, bool& ideographs) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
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
    multiByte = true;
    if (ideographs && !IsIdeograph(cp)) ideographs = false;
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
  const size_t used = ValidUtf8(utf8Tail_, multiByte_, utf8Ideographs_);
  if (used == kInvalid) {
    utf8Valid_ = false;
    return Decide(ListEncoding::Ansi, 0);
  }
  utf8Tail_.erase(0, used);
  // The ANSI reading matters only while it is valid and all ideographs;
  // ASCII is both, and leaves no lead byte behind.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
  if (ansiValid_ && ansiIdeographs_ && !(ascii && ansiTail_.empty())) {
    ansiTail_.append(bytes);
    scratch_.clear();
    const size_t whole = AnsiDecode(ansiTail_, false, scratch_);
    ansiValid_ = AnsiIsValid(std::string_view(ansiTail_).substr(0, whole));
    ansiIdeographs_ = OnlyIdeographs(scratch_);
    ansiTail_.erase(0, whole);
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
    ListEncoding encoding = ListEncoding::Ansi;
    if (utf8Valid_ && multiByte_) {
      // Valid both ways: a GBK list of Chinese words that happens to be
      // valid UTF-8 reads there as Latin, Greek or Cyrillic letters.
      const bool ansiWins = !utf8Ideographs_ && ansiValid_ && ansiIdeographs_;
      encoding = ansiWins ? ListEncoding::Ansi : ListEncoding::Utf8;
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

#include "GetPY.h"

#include <algorithm>

#include "AnsiCodePage.h"
#include "HalvikBinding.h"

namespace {
// Syllables are lower-case ASCII, which every ANSI code page keeps as is.
std::u16string SyllableText(const std::string& bytes) {
  for (const char b : bytes)
    if (static_cast<unsigned char>(b) >= 0x80) return AnsiToText(bytes);
  return std::u16string(bytes.begin(), bytes.end());
}
}  // namespace

SyllableSource HalvikSyllables() {
  return [](int32_t code) { return TheHalvik().GetPinyin(code); };
}

std::u16string GetPY(std::u16string con) { return GetPY(con, HalvikSyllables()); }

std::u16string GetPY(const std::u16string& con, const SyllableSource& source) {
  // Item 0 of the joined list is empty, so every syllable, the first
  // included, follows one space; an empty syllable leaves its space.
  std::u16string annotation;
  annotation.reserve(con.size() * 6);
  for (const char16_t c : con) {
    annotation.push_back(u' ');
    annotation += SyllableText(source(AnsiCharCode(c)));
  }
  return annotation;
}

SyllableCache::SyllableCache(SyllableSource source) : source_(std::move(source)) {}

const SyllableCache::Entry& SyllableCache::Ask(char16_t c) {
  // A failure (no library) is not remembered: the next character asks again.
  const std::string spaced = TextToAnsi(u" " + SyllableText(source_(AnsiCharCode(c))));
  size_t lost = 0;
  const bool surrogate = c >= 0xD800 && c < 0xE000;
  const std::string bytes = surrogate ? std::string() : TextToAnsi(std::u16string_view(&c, 1), &lost);
  std::unique_ptr<Entry[]>& page = pages_[c >> 8];
  if (!page) page = std::make_unique<Entry[]>(256);
  Entry& e = page[c & 0xFF];
  e.offset = static_cast<uint32_t>(pool_.size());
  e.bytes = static_cast<uint16_t>(bytes.size());
  e.spaced = static_cast<uint16_t>(std::min<size_t>(spaced.size(), 0xFFFF));
  e.lost = lost != 0;
  e.known = true;
  pool_ += bytes;
  pool_ += spaced.substr(0, e.spaced);
  pool_.append(kSlack, '\0');
  return e;
}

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

std::u16string_view SyllableCache::Ask(char16_t c) {
  // A failure (no library) is not remembered: the next character asks again.
  texts_.push_back(u" " + SyllableText(source_(AnsiCharCode(c))));
  std::unique_ptr<uint32_t[]>& page = pages_[c >> 8];
  if (!page) {
    page = std::make_unique<uint32_t[]>(256);
    std::fill_n(page.get(), 256, kUnasked);
  }
  page[c & 0xFF] = static_cast<uint32_t>(texts_.size() - 1);
  return texts_.back();
}

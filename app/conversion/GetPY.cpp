#include "GetPY.h"

#include "AnsiCodePage.h"
#include "HalvikBinding.h"

namespace lorvane {
// Syllables are lower-case ASCII, which every ANSI code page keeps as is.
std::u16string SyllableText(const std::string& bytes) {
  for (const char b : bytes)
    if (static_cast<unsigned char>(b) >= 0x80) return AnsiToText(bytes);
  return std::u16string(bytes.begin(), bytes.end());
}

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
}  // namespace lorvane

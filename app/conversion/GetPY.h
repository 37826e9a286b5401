// A word's pinyin annotation: for each character (UTF-16 unit) one space and
// its syllable, as the library gives it for the character's ANSI code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lorvane {
// The syllable of one character code as ANSI bytes; empty for none.
using SyllableSource = std::function<std::string(int32_t code)>;

// Through the program's library binding, TheHalvik().
std::u16string GetPY(std::u16string con);
std::u16string GetPY(const std::u16string& con, const SyllableSource& source);

// The binding as a SyllableSource.
SyllableSource HalvikSyllables();

// A syllable's ANSI bytes as text.
std::u16string SyllableText(const std::string& bytes);
}  // namespace lorvane

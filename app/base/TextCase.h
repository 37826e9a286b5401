// Case folding for the split's textual comparison: the platform's locale
// lower-casing on Windows, Unicode's simple lower-case mapping natively. Each
// UTF-16 unit maps to one unit, so positions in the folded text are positions
// in the original.
#pragma once

#include <string>

namespace lorvane {

std::u16string FoldCase(const std::u16string& text);

// ASCII letters in lower case, every other unit as it is: for the names the
// program itself defines (separators, reading modes, file endings), which
// match the same in every locale.
inline std::u16string AsciiLowerCase(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

}  // namespace lorvane

// UTF-8 and UTF-16 conversions for the program's own texts (descriptions,
// captions); these never touch the ANSI code page.
#pragma once

#include <string>

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

#ifdef _WIN32
inline std::string WideToUtf8(const std::wstring& text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}
inline std::wstring Utf8ToWide(const std::string& text) {
  const std::u16string wide = Utf8ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}
#endif

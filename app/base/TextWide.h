// Text as Windows' wide-character calls take it. There wchar_t is one UTF-16
// unit, so the program's UTF-16 text and a wide string are the same units,
// copied one for one.
#pragma once

#include <string>
#include <string_view>

#include "TextUtf8.h"

namespace lorvane {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 only on Windows");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

inline std::string WideToUtf8(std::wstring_view text) { return Utf16ToUtf8(U16(text)); }
inline std::wstring Utf8ToWide(const std::string& text) { return Wide(Utf8ToUtf16(text)); }

}  // namespace lorvane

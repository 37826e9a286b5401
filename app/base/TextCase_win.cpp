#include <windows.h>

#include "Failure.h"
#include "TextCase.h"

namespace lorvane {

std::u16string FoldCase(const std::u16string& text) {
  if (text.empty()) return text;
  std::u16string folded(text);
  // The user's locale lower-casing, as its case-insensitive comparison sees
  // letters; it maps unit for unit, so the length stays.
  const int len = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, reinterpret_cast<LPCWSTR>(text.data()),
                                static_cast<int>(text.size()), reinterpret_cast<LPWSTR>(folded.data()),
                                static_cast<int>(folded.size()), nullptr, nullptr, 0);
  if (len != static_cast<int>(text.size())) {
    folded = text;
    CharLowerBuffW(reinterpret_cast<LPWSTR>(folded.data()), static_cast<DWORD>(folded.size()));
  }
  return folded;
}

}  // namespace lorvane

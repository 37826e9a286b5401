/*
 * Builds the status line's time from the user's locale formats: date and time are formatted
 * separately from one captured moment and joined by a space.
 */
#include <windows.h>

#include "LocalDateTime.h"

namespace lorvane {

namespace {
// A call that fails or needs more than 128 units returns 0, which gives empty text.
std::u16string Formatted(int(WINAPI* format)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int), DWORD flags,
                         const SYSTEMTIME& time) {
  wchar_t text[128];
  const int len = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, 128);
  // The count includes the terminating zero.
  return len > 1 ? std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(len - 1))
                 : std::u16string();
}
}  // namespace

std::u16string LocalDateTimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return Formatted(GetDateFormatW, DATE_SHORTDATE, now) + u" " + Formatted(GetTimeFormatW, 0, now);
}

}  // namespace lorvane

/*
 * Formats the current local time through the C library as fixed-width digits, then widens it to
 * UTF-16.
 */
#include <ctime>

#include "LocalDateTime.h"
#include "TextUtf8.h"

namespace lorvane {

std::u16string LocalDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const size_t len = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return Utf8ToUtf16(std::string(text, len));
}

}  // namespace lorvane

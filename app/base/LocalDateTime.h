// The current local date and time as the status line shows it: on Windows
// the user's short date, a space and the long time; natively
// "2026-12-13 01:23:45".
#pragma once

#include <string>

namespace lorvane {

std::u16string LocalDateTimeText();

}  // namespace lorvane

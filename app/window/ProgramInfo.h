// The program's web pages and its copyright line, kept in one place.
#pragma once

#include "Version.h"

namespace programinfo {
// cmdHP: the project's homepage; cmdNew: the program's own page there.
// Both are defined in the top-level CMakeLists.txt.
constexpr char kHomePage[] = LORVANE_HOME_PAGE;
constexpr char kNewPage[] = LORVANE_NEW_PAGE;
// The About box's one line.
constexpr wchar_t kCopyright[] = L"Lorvane " LORVANE_VERSION_SHORT "  Copyright (C) 2026 the Lorvane developers";
}  // namespace programinfo

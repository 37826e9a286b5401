// The program's web pages (set in the top-level CMakeLists.txt) and its copyright line.
#pragma once

#include "Version.h"

namespace lorvane::programinfo {
// cmdHP: the project's homepage; cmdNew: the program's own page there.
constexpr char kHomePage[] = LORVANE_HOME_PAGE;
constexpr char kNewPage[] = LORVANE_NEW_PAGE;
// The About box's one line.
constexpr wchar_t kCopyright[] = L"Lorvane " LORVANE_VERSION_SHORT "  Copyright (C) 2026 the Lorvane developers";
}  // namespace lorvane::programinfo

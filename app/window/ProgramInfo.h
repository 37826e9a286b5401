// The program's web pages and its copyright line, kept in one place.
#pragma once

#include "Version.h"

namespace programinfo {
// cmdHP: the project's homepage; cmdNew: the program's own page there.
constexpr char kHomePage[] = "https://lorvane.example/";
constexpr char kNewPage[] = "https://lorvane.example/new";
// The About box's one line.
constexpr wchar_t kCopyright[] = L"Lorvane " LORVANE_VERSION_SHORT "  Copyright (C) 2026 the Lorvane developers";
}  // namespace programinfo

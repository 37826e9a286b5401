// The program's web pages and its copyright line, kept in one place.
#pragma once

namespace programinfo {
// cmdHP: the project's homepage; cmdNew: the program's own page there.
constexpr char kHomePage[] = "https://lorvane.example/";
constexpr char kNewPage[] = "https://lorvane.example/new";
// The About box's one line.
constexpr wchar_t kCopyright[] = L"Lorvane 1.0  Copyright (C) 2026 the Lorvane developers";
}  // namespace programinfo

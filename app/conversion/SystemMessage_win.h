// The system's own words for a Win32 error code, in UTF-8, without the
// trailing full stop and line break.
#pragma once

#include <windows.h>

#include <string>

std::string SystemMessage(DWORD error);

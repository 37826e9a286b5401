// The version line shown at start-up ("Revision:1.1.1     RC1106") and by
// the converter's --version: "Revision:1.", the library's version text, five
// blanks, "RC" and the program's revision zero-filled to four digits.
#pragma once

#include <string>

#include "Version.h"

namespace lorvane {
constexpr int kProgramRevision = LORVANE_VERSION_REVISION;

std::u16string VersionLine(const std::u16string& libraryVersion, int revision = kProgramRevision);
}  // namespace lorvane

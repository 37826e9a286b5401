// The picture box: a plain child window that holds other controls.
#pragma once

#include <windows.h>

namespace lorvane::tk {

// The picture boxes' window class, registered on first use.
const wchar_t* PictureBoxClass();

}  // namespace lorvane::tk

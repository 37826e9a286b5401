// The toolkit's picture: a JPEG the program carries as a resource (RCDATA),
// decoded by the system's picture object (COM must be initialised).
#pragma once

#include <windows.h>

namespace lorvane::tk {

// The picture's size in pixels.
SIZE JpegResourceSize(int resourceId);
// The picture rendered, scaled, into a new bitmap of width by height pixels.
HBITMAP RenderJpegResource(int resourceId, int width, int height);

}  // namespace lorvane::tk

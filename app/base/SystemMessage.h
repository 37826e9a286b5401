// The system's own words for an error code (errno natively, GetLastError()
// on Windows), in UTF-8, and the words the program uses for the failures of
// file operations that users meet most.
#pragma once

#include <cstdint>
#include <string>

namespace lorvane {

using SystemError = uint32_t;

// The calling thread's last error.
SystemError LastSystemError();

// The system's message, without the trailing full stop and line break.
std::string SystemMessage(SystemError error);

// A file operation's failure for the user: missing, no permission, in use,
// disk full, read-only disk and the like by name; anything else in the
// system's words.
std::string FileErrorReason(SystemError error);

// Is the error "no such file or folder"?
bool IsNotFound(SystemError error);

}  // namespace lorvane

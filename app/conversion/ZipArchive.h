// A zip archive of one file, stored (no compression), as Gboard's
// dictionary import reads it: a local header, the bytes, a central
// directory and its end record, with the file's CRC-32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lorvane {
// CRC-32 (ISO-HDLC, as zip uses it).
uint32_t Crc32(std::string_view bytes);

// The archive holding bytes under name (ASCII), with the given MS-DOS date
// and time.
std::string StoredZip(const std::string& name, std::string_view bytes, uint16_t dosDate, uint16_t dosTime);
}  // namespace lorvane

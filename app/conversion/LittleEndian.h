// Little-endian integers appended to bytes, for the binary formats (.dat,
// zip).
#pragma once

#include <cstdint>
#include <string>

namespace lorvane {
inline void AppendU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void AppendU32(std::string& out, uint32_t v) {
  AppendU16(out, v & 0xFFFF);
  AppendU16(out, v >> 16);
}
}  // namespace lorvane

#include "ZipArchive.h"

#include <array>

namespace lorvane {
namespace {
std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void U16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void U32(std::string& out, uint32_t v) {
  U16(out, v & 0xFFFF);
  U16(out, v >> 16);
}
}  // namespace

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> kTable = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = kTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string StoredZip(const std::string& name, std::string_view bytes, uint16_t dosDate, uint16_t dosTime) {
  const uint32_t crc = Crc32(bytes), size = static_cast<uint32_t>(bytes.size());
  // The fields the local header and the central directory share.
  std::string common;
  U16(common, 10);  // version needed: 1.0, stored
  U16(common, 0);   // flags
  U16(common, 0);   // method: stored
  U16(common, dosTime);
  U16(common, dosDate);
  U32(common, crc);
  U32(common, size);  // compressed
  U32(common, size);
  U16(common, static_cast<uint32_t>(name.size()));
  U16(common, 0);  // extra field

  std::string zip;
  U32(zip, 0x04034b50);
  zip += common + name;
  zip.append(bytes);
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  U32(zip, 0x02014b50);
  U16(zip, 20);  // made by: MS-DOS, 2.0
  zip += common;
  U16(zip, 0);  // comment
  U16(zip, 0);  // disk
  U16(zip, 0);  // internal attributes
  U32(zip, 0);  // external attributes
  U32(zip, 0);  // the local header's offset
  zip += name;
  const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;
  U32(zip, 0x06054b50);
  U16(zip, 0);
  U16(zip, 0);
  U16(zip, 1);
  U16(zip, 1);
  U32(zip, directorySize);
  U32(zip, directory);
  U16(zip, 0);
  return zip;
}
}  // namespace lorvane

/*
 * Builds an in-memory zip archive of one entry stored uncompressed, and computes the CRC-32 it
 * records. StoredZip writes the local header, the bytes, one central directory entry and the end
 * record, in that order. The header fields both records share are built once and appended twice.
 * The directory's offset and size are measured from the growing string.
 */
#include "ZipArchive.h"

#include <array>

#include "LittleEndian.h"

namespace lorvane {
namespace {
std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Reflected CRC-32 step, one bit at a time; table[0] stays 0 because no bit is ever set.
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
}  // namespace

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> kTable = CrcTable();
  // Starts at all ones and is inverted on return, so empty input gives 0.
  uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = kTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string StoredZip(const std::string& name, std::string_view bytes, uint16_t dosDate, uint16_t dosTime) {
  const uint32_t crc = Crc32(bytes), size = static_cast<uint32_t>(bytes.size());
  // The fields the local header and the central directory share.
  std::string common;
  AppendU16(common, 10);  // version needed: 1.0, stored
  AppendU16(common, 0);   // flags
  AppendU16(common, 0);   // method: stored
  AppendU16(common, dosTime);
  AppendU16(common, dosDate);
  AppendU32(common, crc);
  AppendU32(common, size);  // compressed
  AppendU32(common, size);
  AppendU16(common, static_cast<uint32_t>(name.size()));
  AppendU16(common, 0);  // extra field

  std::string zip;
  AppendU32(zip, 0x04034b50);
  zip += common + name;
  zip.append(bytes);
  // The local header is 30 bytes plus the name, so an 8-byte name and 100 bytes put the directory
  // at 138.
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  AppendU32(zip, 0x02014b50);
  AppendU16(zip, 20);  // made by: MS-DOS, 2.0
  zip += common;
  AppendU16(zip, 0);  // comment
  AppendU16(zip, 0);  // disk
  AppendU16(zip, 0);  // internal attributes
  AppendU32(zip, 0);  // external attributes
  // Zero because the local header opens the archive.
  AppendU32(zip, 0);  // the local header's offset
  zip += name;
  // 46 fixed bytes plus the name.
  const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;
  AppendU32(zip, 0x06054b50);
  AppendU16(zip, 0);
  AppendU16(zip, 0);
  // One entry on this disk and one in total.
  AppendU16(zip, 1);
  AppendU16(zip, 1);
  AppendU32(zip, directorySize);
  AppendU32(zip, directory);
  AppendU16(zip, 0);
  return zip;
}
}  // namespace lorvane

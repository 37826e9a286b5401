/*
 * Builds the 512 rows that the code-page test compares with stored digests. The first 256 rows
 * decode each first byte, first alone and then followed by every second byte. The last 256 rows
 * encode each of the 256 UTF-16 units that share a high byte. Each entry records the bytes, the
 * character code and a mark for anything lost. Every row's text is hashed with Fnv1a64, so a
 * single digest stands for 257 or 256 entries.
 */
#include "CodePageListing.h"

#include <cstdio>

#include "AnsiCodePage.h"

using namespace lorvane;

namespace {
// Writes each unit as four hex digits joined by '+', or "-" when decoding gave nothing. For
// example, {0x4E2D, 0x56FD} becomes "4E2D+56FD"; the buffer of 8 fits "+FFFF" plus its NUL.
void AppendUnits(std::string& out, const std::u16string& units) {
  char buf[8];
  if (units.empty()) out += "-";
  for (size_t i = 0; i < units.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? "+%04X" : "%04X", static_cast<unsigned>(units[i]));
    out += buf;
  }
}
}  // namespace

uint64_t Fnv1a64(const std::string& text) {
  // FNV-1a with the 64-bit offset basis and prime: XOR each byte in, then multiply. Arithmetic
  // wraps modulo 2^64. Reading bytes as unsigned char keeps bytes of 0x80 and above from
  // sign-extending.
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<CodePageRow> ListCodePage() {
  std::vector<CodePageRow> rows;
  char buf[16];
  for (unsigned r = 0; r < 256; ++r) {
    CodePageRow row;
    // The name is always four characters, such as "D 81"; the test keys its expected digests on
    // the first four characters of each line.
    std::snprintf(buf, sizeof buf, "D %02X", r);
    row.name = buf;
    // Alone (a lead byte at the end of the text), then with every second byte.
    AppendUnits(row.text, AnsiToText(std::string(1, static_cast<char>(r))));
    for (unsigned t = 0; t < 256; ++t) {
      row.text += ' ';
      const char in[2] = {static_cast<char>(r), static_cast<char>(t)};
      AppendUnits(row.text, AnsiToText(std::string(in, 2)));
    }
    row.digest = Fnv1a64(row.text);
    rows.push_back(std::move(row));
  }
  for (unsigned r = 0; r < 256; ++r) {
    CodePageRow row;
    std::snprintf(buf, sizeof buf, "E %02X", r);
    row.name = buf;
    for (unsigned t = 0; t < 256; ++t) {
      if (t) row.text += ' ';
      size_t lost = 0;
      // The high byte r and the low byte t give one unit: r = 0x4E, t = 0x00 gives U+4E00.
      const std::string bytes = TextToAnsi(std::u16string(1, static_cast<char16_t>(r << 8 | t)), &lost);
      for (const unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        row.text += buf;
      }
      // The character code must agree with the bytes.
      std::snprintf(buf, sizeof buf, "/%d", AnsiCharCode(static_cast<char16_t>(r << 8 | t)));
      row.text += buf;
      // Marks units the encoder reported as lost, so a '?' that replaced a character differs from
      // a real 0x3F.
      if (lost) row.text += '!';
    }
    row.digest = Fnv1a64(row.text);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The tables behind code page 936 natively and in the browser. They are
// derived from the C library's iconv (AnsiTables_iconv.cpp); the browser's C
// library has no GBK, so its build compiles in the same tables, written out
// at build time by a native generator (AnsiTables_generated.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace lorvane {

struct AnsiTables {
  static constexpr char16_t kNone = 0;  // no pair decodes to U+0000
  static constexpr uint16_t kNoBytes = 0;

  std::array<char16_t, 256> single{};   // kNone: not a character alone
  std::array<char16_t, 65536> pair{};   // by lead * 256 + trail
  std::array<uint16_t, 65536> bytes{};  // by unit: byte, or lead * 256 + trail; kNoBytes: lacking
  std::array<bool, 256> lead{};

  // Fills bytes from single, pair and lead. Encoding takes no best fit: a
  // character goes back to the bytes that decode to it (a single byte before
  // a pair, a pair in byte order), and a character no bytes decode to is
  // lacking.
  void DeriveBytes();
};

// Decoding tables as Windows has them, made once (single, pair, lead; bytes
// left empty).
void MakeAnsiTables(AnsiTables& tables);

}  // namespace lorvane

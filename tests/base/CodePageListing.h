// The whole of the ANSI code page as this build's AnsiToText/TextToAnsi see
// it, one row per first byte (decoding) and per high byte of the unit
// (encoding). Both builds list it the same way; the Windows build's rows,
// taken under Wine with code page 936, are committed as digests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CodePageRow {
  std::string name;  // "D 81": decoding [81] and [81 00] .. [81 FF]; "E 4E": encoding U+4E00 .. U+4EFF
  std::string text;  // the row's entries, for a readable diff
  uint64_t digest;
};

std::vector<CodePageRow> ListCodePage();
uint64_t Fnv1a64(const std::string& text);

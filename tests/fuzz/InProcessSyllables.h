// Syllables straight from the library's tables in this process, as the
// conversion's SyllableSource: no module to load, so fuzzing sees it all.
#pragma once

#include <cstdint>
#include <string>

#include "HalvikCore.h"
#include "HalvikMemory.h"

inline std::string Syllable(int32_t code) {
  const HalvikString s = HalvikLookup(code);
  if (!s) return {};
  std::string bytes(reinterpret_cast<const char*>(s), HalvikStringByteLen(s));
  gHalvikMemory->FreeString(s);
  return bytes;
}

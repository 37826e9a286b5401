// GETPINYIN for any 32-bit code: never reads outside the map, and answers
// either the null handle or one syllable of the table.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CharSyllableMap.h"
#include "HalvikCore.h"
#include "HalvikMemory.h"
#include "SyllableTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool attached = HalvikAttach();
  if (!attached) std::abort();
  int32_t code = 0;
  std::memcpy(&code, data, size < sizeof code ? size : sizeof code);
  HalvikString s = HalvikLookup(code);
  if (!s) return 0;
  const uint32_t len = HalvikStringByteLen(s);
  if (len < 1 || len > 6) std::abort();
  const int64_t wide = code;
  const int64_t index = wide < 0 ? -wide : wide;
  if (index > kMapUpperBound) std::abort();
  const char* expected = SyllableText(CharSyllableMap[index]);
  if (std::strlen(expected) != len || std::memcmp(s, expected, len) != 0) std::abort();
  gHalvikMemory->FreeString(s);
  return 0;
}

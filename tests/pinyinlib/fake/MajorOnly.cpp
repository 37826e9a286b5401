// A library named like Halvik that lacks GETPINYIN, for the binding's tests.
#include <cstring>

#include "Halvik.h"

#ifdef _WIN32
extern "C" HalvikString HALVIK_CALL MAJOR() { return SysAllocStringByteLen("1.1", 3); }
#else
#include <cstdlib>
extern "C" __attribute__((visibility("default"))) HalvikString MAJOR() {
  auto* block = static_cast<char*>(std::malloc(4 + 3 + 2));
  const unsigned len = 3;
  std::memcpy(block, &len, 4);
  std::memcpy(block + 4, "1.1", 3);
  block[7] = block[8] = 0;
  return block + 4;
}
extern "C" __attribute__((visibility("default"))) void HalvikFreeString(HalvikString s) {
  if (s) std::free(s - 4);
}
#endif

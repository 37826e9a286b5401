#include <cstring>

#include "HalvikMemory.h"

namespace {
void* AllocZeroedBlock(size_t bytes) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes); }
void FreeBlock(void* block) { HeapFree(GetProcessHeap(), 0, block); }

HalvikString AllocString(const char* bytes, uint32_t len) {
  // Asked for without source bytes, then filled: the result is a byte
  // container, never widened.
  BSTR s = SysAllocStringByteLen(nullptr, len);
  if (s) std::memcpy(s, bytes, len);
  return s;
}

void FreeString(HalvikString s) { SysFreeString(s); }

const HalvikMemory kPlatform = {AllocZeroedBlock, FreeBlock, AllocString, FreeString};
}  // namespace

const HalvikMemory& PlatformHalvikMemory() { return kPlatform; }
const HalvikMemory* gHalvikMemory = &kPlatform;

// Where the library's tables and results get their memory. The platform
// supplies the real functions (SysAllocStringByteLen and the process heap on
// Windows, our own BSTR-shaped allocator natively); tests swap in failing ones
// to prove that attach fails cleanly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Halvik.h"

struct HalvikMemory {
  void* (*AllocZeroedBlock)(size_t bytes);
  void (*FreeBlock)(void* block);
  // A new string of len bytes copied from bytes; null when memory is short.
  HalvikString (*AllocString)(const char* bytes, uint32_t len);
  void (*FreeString)(HalvikString s);
};

const HalvikMemory& PlatformHalvikMemory();

// The memory in use; the platform's unless a test replaced it.
extern const HalvikMemory* gHalvikMemory;

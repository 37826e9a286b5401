#include <cstdlib>
#include <cstring>

#include "HalvikMemory.h"

namespace {
void* AllocZeroedBlock(size_t bytes) { return std::calloc(1, bytes); }
void FreeBlock(void* block) { std::free(block); }

// Laid out as a BSTR: a 32-bit byte count, the bytes, two zero bytes; the
// handle points at the first byte.
HalvikString AllocString(const char* bytes, uint32_t len) {
  auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + len + 2));
  if (!block) return nullptr;
  std::memcpy(block, &len, sizeof len);
  char* text = block + sizeof(uint32_t);
  std::memcpy(text, bytes, len);
  text[len] = text[len + 1] = '\0';
  return text;
}

void FreeString(HalvikString s) {
  if (s) std::free(s - sizeof(uint32_t));
}

const HalvikMemory kPlatform = {AllocZeroedBlock, FreeBlock, AllocString, FreeString};
}  // namespace

const HalvikMemory& PlatformHalvikMemory() { return kPlatform; }
const HalvikMemory* gHalvikMemory = &kPlatform;

extern "C" void HalvikFreeString(HalvikString s) { FreeString(s); }

// The library's lifecycle and lookup, independent of how the platform attaches
// it: DllMain on Windows, load and unload hooks natively.
#pragma once

#include <cstdint>

#include "Halvik.h"

// Builds both tables; false (with nothing left allocated) when either block
// cannot be had, so the library must refuse to attach.
bool HalvikAttach();
// Releases every syllable string and both blocks.
void HalvikDetach();
bool HalvikReady();

HalvikString HalvikLookup(int32_t code);
HalvikString HalvikVersion();

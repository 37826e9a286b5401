// Natively the load and unload hooks stand in for DllMain's process attach
// and detach. A load cannot be refused here, so when the tables cannot be had
// the library stays unready and both exports answer the empty text.
#include "HalvikCore.h"

__attribute__((constructor)) static void HalvikOnLoad() { HalvikAttach(); }
__attribute__((destructor)) static void HalvikOnUnload() { HalvikDetach(); }

#include <windows.h>

#include "HalvikCore.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // Refusing the attach makes the load fail, so no export can ever read
      // a table that was not built.
      return HalvikAttach() ? TRUE : FALSE;
    case DLL_PROCESS_DETACH: HalvikDetach(); return TRUE;
    default:  // thread attach and detach leave the tables alone
      return TRUE;
  }
}

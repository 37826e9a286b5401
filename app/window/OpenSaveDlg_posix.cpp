#include "OpenSaveDlg.h"

namespace lorvane {

// There are no system file dialogs natively: every dialog is cancelled.
uintptr_t OpenSaveDlg::ModuleInstance() { return 0; }

OpenSaveDlg::SystemDialog OpenSaveDlg::PlatformDialog() {
  return [](DialogKind, OpenSaveRecord&) -> int32_t { return 0; };
}

}  // namespace lorvane

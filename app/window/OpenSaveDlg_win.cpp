#include <windows.h>
#include <commdlg.h>

#include <cstddef>

#include "OpenSaveDlg.h"

namespace lorvane {

// The 76-byte form ends after the template name (OPENFILENAME_SIZE_VERSION_400A,
// which is not a constant expression in these headers).
static_assert(offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR) == OpenSaveRecord::kSize,
              "the dialog record is used in its 76-byte form");

uintptr_t OpenSaveDlg::ModuleInstance() { return reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)); }

OpenSaveDlg::SystemDialog OpenSaveDlg::PlatformDialog() {
  return [](DialogKind kind, OpenSaveRecord& r) -> int32_t {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = r.structSize;
    ofn.hwndOwner = reinterpret_cast<HWND>(r.owner);
    ofn.hInstance = reinterpret_cast<HINSTANCE>(r.instance);
    ofn.lpstrFilter = r.filter.c_str();
    ofn.lpstrFile = r.file.data();
    ofn.nMaxFile = r.maxFile;  // characters, and this buffer holds exactly that many bytes
    ofn.lpstrFileTitle = r.fileTitle.data();
    ofn.nMaxFileTitle = r.maxFileTitle;
    ofn.lpstrInitialDir = r.initialDir.c_str();
    ofn.lpstrTitle = r.title.c_str();
    ofn.Flags = r.flags;
    ofn.lpstrDefExt = r.hasDefaultExt ? r.defaultExt.c_str() : nullptr;
    const BOOL ok = kind == DialogKind::Open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (ofn.lpstrInitialDir != r.initialDir.c_str()) r.initialDir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    return ok;
  };
}

}  // namespace lorvane

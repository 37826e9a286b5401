// OpenSaveDlg: the system's open-file and save-file dialogs behind a few
// properties. Create one, set what it needs, call ShowOpen or ShowSave with
// the owner window, then read Filename. Filling the dialog's record and
// reading its results back are plain code; only the system call is
// platform-specific.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lorvane {

// The OPENFILENAME record in its 76-byte form, with its texts as the ANSI
// bytes handed to the system (each buffer exactly as long as it is declared).
struct OpenSaveRecord {
  static constexpr uint32_t kSize = 76;
  static constexpr uint32_t kBufferSize = 255;

  uint32_t structSize = kSize;
  uintptr_t owner = 0;
  uintptr_t instance = 0;
  std::string filter;  // descriptions and patterns, NUL-separated, ending in two NULs
  std::string file;    // kBufferSize bytes
  uint32_t maxFile = kBufferSize;
  std::string fileTitle;  // kBufferSize bytes
  uint32_t maxFileTitle = kBufferSize;
  std::string initialDir;
  std::string title;
  uint32_t flags = 0;
  bool hasDefaultExt = false;  // the open dialog is given none at all
  std::string defaultExt;
};

enum class DialogKind { Open, Save };

class OpenSaveDlg {
 public:
  // The system dialog: shows it for the record, may change the record's
  // buffers, and returns what GetOpenFileNameA/GetSaveFileNameA return.
  using SystemDialog = std::function<int32_t(DialogKind, OpenSaveRecord&)>;

  std::u16string Filter;  // "description|patterns|description|patterns..."
  int32_t Flags = 0;
  std::u16string InitDir;
  std::u16string DialogTitle;  // for the next dialog only
  std::u16string FileTitle;
  std::u16string Filename;
  std::u16string DefaultExt;  // the save dialog's only

  bool ShowOpen(uintptr_t hOwner) { return Show(DialogKind::Open, hOwner, PlatformDialog()); }
  bool ShowSave(uintptr_t hOwner) { return Show(DialogKind::Save, hOwner, PlatformDialog()); }

  bool Show(DialogKind kind, uintptr_t hOwner, const SystemDialog& system);
  OpenSaveRecord Fill(DialogKind kind, uintptr_t hOwner) const;

  static SystemDialog PlatformDialog();
  static uintptr_t ModuleInstance();
};

}  // namespace lorvane

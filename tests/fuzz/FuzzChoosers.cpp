// The file choosers' record: filled from any properties, then read back from
// whatever a system dialog could leave in its buffers (any bytes, NUL or not,
// cancelled or confirmed). The input is split at 0x01 bytes into the
// properties' UTF-8 texts and the bytes the dialog returns.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "OpenSaveDlg.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
std::vector<std::string> Fields(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x01 && fields.size() < count) {
      fields.emplace_back();
    } else {
      fields.back().push_back(static_cast<char>(data[i]));
    }
  }
  fields.resize(count);
  return fields;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const DialogKind kind = data[0] & 1 ? DialogKind::Save : DialogKind::Open;
  const int32_t answer = static_cast<int8_t>(data[1]);
  const auto f = Fields(data + 2, size - 2, 9);

  OpenSaveDlg dlg;
  dlg.Filter = Utf8ToUtf16(f[0]);
  dlg.InitDir = Utf8ToUtf16(f[1]);
  dlg.DialogTitle = Utf8ToUtf16(f[2]);
  dlg.Filename = Utf8ToUtf16(f[3]);
  dlg.FileTitle = Utf8ToUtf16(f[4]);
  dlg.DefaultExt = Utf8ToUtf16(f[5]);
  dlg.Flags = static_cast<int32_t>(f[6].size() * 0x01010101u);

  const OpenSaveRecord r = dlg.Fill(kind, 0x1234);
  FUZZ_CHECK(r.structSize == 76 && r.maxFile == 255 && r.maxFileTitle == 255);
  FUZZ_CHECK(r.file.size() == 255 && r.file.back() == '\0');
  FUZZ_CHECK(r.fileTitle.size() == 255 && r.fileTitle.back() == '\0');
  FUZZ_CHECK(r.filter.size() >= 2 && r.filter.compare(r.filter.size() - 2, 2, std::string(2, '\0')) == 0);
  FUZZ_CHECK(r.hasDefaultExt == (kind == DialogKind::Save));
  FUZZ_CHECK(!r.title.empty());

  const std::u16string before = dlg.Filename;
  const bool confirmed = dlg.Show(kind, 0x1234, [&](DialogKind k, OpenSaveRecord& shown) -> int32_t {
    FUZZ_CHECK(k == kind);
    // The dialog writes within the buffers it was given, NUL or not.
    shown.file.replace(0, std::min(f[7].size(), shown.file.size()), f[7].substr(0, shown.file.size()));
    shown.fileTitle.replace(0, std::min(f[8].size(), shown.fileTitle.size()), f[8].substr(0, shown.fileTitle.size()));
    return answer;
  });
  FUZZ_CHECK(confirmed == (answer >= 1));
  FUZZ_CHECK(dlg.DialogTitle.empty());
  if (confirmed) {
    // Read back from 255-byte buffers: never longer, and never their NUL.
    FUZZ_CHECK(dlg.Filename.size() <= 255 && dlg.FileTitle.size() <= 255);
  } else {
    FUZZ_CHECK(dlg.Filename == before);
  }
  return 0;
}

/*
 * Translates OpenSaveDlg's properties into the ANSI record the system dialog takes, and reads the
 * results back. Show fills a record with Fill and passes it to the given system function. Only
 * when that returns 1 or more does it copy the path, title and folder back. DialogTitle is cleared
 * either way.
 */
#include "OpenSaveDlg.h"

#include "AnsiCodePage.h"

namespace lorvane {

namespace {

std::u16string TrimBlanks(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return u"";
  // Trims spaces at both ends only; all blanks give empty text.
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The bytes of a returned buffer as text, its NULs kept as characters.
std::u16string BufferText(const std::string& buffer) { return AnsiToText(buffer); }

std::string Buffer(const std::u16string& text) {
  std::string bytes = TextToAnsi(text);
  // Pads with NUL or cuts to 255 bytes, so a 300-byte text keeps 254 bytes and a NUL.
  bytes.resize(OpenSaveRecord::kBufferSize, '\0');  // the last byte always ends the string
  bytes.back() = '\0';
  return bytes;
}

}  // namespace

OpenSaveRecord OpenSaveDlg::Fill(DialogKind kind, uintptr_t hOwner) const {
  OpenSaveRecord r;
  r.owner = hOwner;
  r.instance = ModuleInstance();
  std::u16string filter = Filter;
  for (auto& c : filter)
    if (c == u'|') c = u'\0';
  // "a|*.txt" becomes a, NUL, *.txt, then two NULs ending the list.
  r.filter = TextToAnsi(filter) + std::string(2, '\0');
  // Filename, a NUL and blanks, cut to 254 characters; a Filename of 254 or more characters loses
  // that NUL here.
  r.file = Buffer((Filename + u'\0' + std::u16string(254, u' ')).substr(0, 254));
  r.fileTitle = Buffer(std::u16string(254, u' '));
  r.initialDir = TextToAnsi(InitDir);
  r.title = TextToAnsi(!DialogTitle.empty() ? DialogTitle : kind == DialogKind::Open ? u"打开" : u"保存");
  r.flags = static_cast<uint32_t>(Flags);
  r.hasDefaultExt = kind == DialogKind::Save;
  if (r.hasDefaultExt) r.defaultExt = TextToAnsi(DefaultExt);
  return r;
}

bool OpenSaveDlg::Show(DialogKind kind, uintptr_t hOwner, const SystemDialog& system) {
  OpenSaveRecord r = Fill(kind, hOwner);
  const bool confirmed = system(kind, r) >= 1;
  if (confirmed) {
    // The returned path ends in its NUL, then the blanks we filled in.
    std::u16string file = TrimBlanks(BufferText(r.file.substr(0, r.file.find('\0') + 1)));
    if (!file.empty()) file.pop_back();
    Filename = file;
    std::u16string title = TrimBlanks(BufferText(r.fileTitle.substr(0, r.fileTitle.find('\0') + 1)));
    if (!title.empty()) title.pop_back();
    FileTitle = title;
    InitDir = AnsiToText(r.initialDir);
  }
  DialogTitle.clear();
  return confirmed;
}

}  // namespace lorvane

#include "MacosWriter.h"

#include "JoinedCode.h"

namespace lorvane {
namespace {
// The text of an XML element: &, < and > escaped. A word with a control
// character has no syllable for it, so none reaches here.
void AppendXmlText(std::string_view text, OutputBuffer& out) {
  for (const char c : text) {
    if (c == '&')
      out.Append("&amp;");
    else if (c == '<')
      out.Append("&lt;");
    else if (c == '>')
      out.Append("&gt;");
    else
      out.Append(c);
  }
}
}  // namespace

void MacosWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  SpelledWriter::Begin(path, out);
  out.Append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<array>\n");
}

void MacosWriter::Entry(const WordEntry&, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) {
  JoinCode(spelled, code_);
  out.Append("\t<dict>\n\t\t<key>phrase</key>\n\t\t<string>");
  AppendXmlText(word, out);
  out.Append("</string>\n\t\t<key>shortcut</key>\n\t\t<string>");
  out.Append(code_);
  out.Append("</string>\n\t</dict>\n");
}

void MacosWriter::End(OutputBuffer& out) { out.Append("</array>\n</plist>\n"); }
}  // namespace lorvane

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "AnsiCodePage.h"
#include "Cli.h"

namespace lorvane {
namespace {
class WindowsIo : public CliIo {
 public:
  WindowsIo() {
    // The dictionary's CR LF must not become CR CR LF, nor a 0x1A end input;
    // nor may the messages' own CR LF on a redirected standard error.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
  std::string ReadStdin() override {
    std::string bytes;
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    return bytes;
  }
  bool WriteStdout(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
  }
  // A console shows the text as is; a redirected stream gets the ANSI bytes.
  void Tell(const std::u16string& line) override { Write(STD_ERROR_HANDLE, stderr, line + u"\r\n"); }
  bool Show(const std::u16string& text) override {
    // Lines end in CR LF, as the console and Notepad want them.
    std::u16string crlf;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) crlf += u'\r';
      crlf += text[i];
    }
    return Write(STD_OUTPUT_HANDLE, stdout, crlf);
  }
  bool OutputIsTerminal() override {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  }
  bool ErrorIsTerminal() override {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
  }
  // Back to the line's start; blanks cover what a longer line left.
  void Progress(const std::u16string& line) override {
    std::u16string text = u"\r" + line;
    if (line.size() < shown_) text.append(shown_ - line.size(), u' ');
    if (line.empty()) text += u"\r";
    shown_ = line.size();
    Write(STD_ERROR_HANDLE, stderr, text);
  }

 private:
  size_t shown_ = 0;
  static bool Write(DWORD which, FILE* stream, const std::u16string& text) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(handle, &mode))
      return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    const std::string bytes = lorvane::TextToAnsi(text);
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
  }
};

int Main() {
  // The wide command line: paths and separators beyond the ANSI code page.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::u16string> args;
  for (int i = 1; argv && i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  LocalFree(argv);
  WindowsIo io;
  return RunCli(args, io);
}
}  // namespace
}  // namespace lorvane

int main() { return lorvane::Main(); }

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "AnsiCodePage.h"
#include "Cli.h"

namespace {
class WindowsIo : public CliIo {
 public:
  WindowsIo() {
    // The dictionary's CR LF must not become CR CR LF, nor a 0x1A end input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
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
  void Tell(const std::u16string& line) override {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0, written = 0;
    const std::u16string text = line + u"\r\n";
    if (GetConsoleMode(err, &mode)) {
      WriteConsoleW(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
      const std::string bytes = TextToAnsi(text);
      std::fwrite(bytes.data(), 1, bytes.size(), stderr);
      std::fflush(stderr);
    }
  }
};
}  // namespace

int main() {
  // The wide command line: paths and separators beyond the ANSI code page.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::u16string> args;
  for (int i = 1; argv && i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  LocalFree(argv);
  WindowsIo io;
  return RunCli(args, io);
}

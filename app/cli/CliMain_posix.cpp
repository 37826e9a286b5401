#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Cli.h"
#include "TextUtf8.h"

using lorvane::NativeToUtf16;
using lorvane::Utf16ToUtf8;

namespace {
class PosixIo : public CliIo {
 public:
  std::string ReadStdin() override {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }
  bool WriteStdout(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
  }
  // Messages in UTF-8, the terminal's encoding here.
  void Tell(const std::u16string& line) override { std::fprintf(stderr, "%s\n", Utf16ToUtf8(line).c_str()); }
  bool Show(const std::u16string& text) override { return WriteStdout(Utf16ToUtf8(text)); }
  bool ErrorIsTerminal() override { return ::isatty(STDERR_FILENO) == 1; }
  bool OutputIsTerminal() override { return ::isatty(STDOUT_FILENO) == 1; }
  // Back to the line's start, the text, and the rest of the line cleared.
  void Progress(const std::u16string& line) override {
    std::fprintf(stderr, "\r%s\033[K", Utf16ToUtf8(line).c_str());
    std::fflush(stderr);
  }
};
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  // Names that are not UTF-8 still name their files.
  for (int i = 1; i < argc; ++i) args.push_back(NativeToUtf16(argv[i]));
  PosixIo io;
  return RunCli(args, io);
}

// lorvane-cli: the conversion without a window, from the same code as the
// window's run, so that for the same word list and separator the default
// profile writes the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
// The platform's standard streams and arguments (CliMain_win/_posix.cpp).
class CliIo {
 public:
  virtual ~CliIo() = default;
  virtual std::string ReadStdin() = 0;
  virtual bool WriteStdout(std::string_view bytes) = 0;
  // One message line for the user on standard error; the platform picks
  // its encoding.
  virtual void Tell(const std::u16string& line) = 0;
  // Text for the user on standard output (help, version), likewise in the
  // platform's encoding for messages, never the dictionary's.
  virtual bool Show(const std::u16string& text) = 0;
  // Is standard error a terminal, where a long run shows its progress?
  virtual bool ErrorIsTerminal() { return false; }
  // Is standard output a terminal, where a dictionary is shown as text
  // rather than written as its bytes?
  virtual bool OutputIsTerminal() { return false; }
  // Replaces the progress line on the terminal; empty clears it.
  virtual void Progress(const std::u16string&) {}
};

// args without the program name. Returns the exit status: 0 done, 1 the
// conversion failed, 2 the command line is wrong.
int RunCli(const std::vector<std::u16string>& args, CliIo& io);
}  // namespace lorvane

// The programs the Windows tests start: started, waited for, their exit code
// and what they wrote read, and ended when the test is done with them.
#pragma once

#include <windows.h>

#include <string>

namespace driver {

struct StartArgs {
  std::wstring exe{};
  // What follows the program's name on its command line.
  std::wstring arguments{};
  // The program's name as its command line gives it, as typed at a prompt;
  // empty: the full path, quoted.
  std::wstring commandName{};
  // Its current folder; empty: the program's own folder.
  std::wstring folder{};
  // The desktop it starts on; empty: the caller's.
  std::wstring desktop{};
  // Standard output and error into one file that Output() reads; otherwise
  // a console program runs without a console window.
  bool captureOutput = false;
};

// A started program, ended (if it still runs) when the object goes.
class Process {
 public:
  explicit Process(const StartArgs& args);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pi_.hProcess != nullptr; }
  DWORD Pid() const { return pi_.dwProcessId; }
  HANDLE Handle() const { return pi_.hProcess; }
  // Waits for the process to end; false when it still runs after `ms`.
  bool Wait(DWORD ms, DWORD* code = nullptr) const;
  // Ends it with exit code 99 unless it has ended already.
  void Kill();
  // What it has written to standard output and error so far (captureOutput).
  std::string Output() const;

 private:
  PROCESS_INFORMATION pi_{};
  std::wstring outputFile_;
};

// Runs a program to its end and returns its exit code; ~0u when it cannot
// start or does not end within `ms` (it is ended then). With `output`, its
// standard output and error.
DWORD RunToEnd(StartArgs args, DWORD ms = 60000, std::string* output = nullptr);

// The folder of a path, without the last separator.
std::wstring FolderOf(const std::wstring& path);

}  // namespace driver

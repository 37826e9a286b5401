/*
 * Starts a program with CreateProcessW and, when asked, sends its standard output and error into a
 * temp file it inherits. A Process owns the process and thread handles and that file. Wait reads
 * the exit code, Output reads the file, and the destructor kills a still-running process before
 * closing the handles and deleting the file. RunToEnd chains these calls for one run.
 */
#include "Process_win.h"

#include "Files_win.h"

namespace driver {

// With no separator, find_last_of gives npos and substr keeps the whole path; "C:\a\b.exe" gives
// "C:\a".
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

namespace {
// A file of its own in the temp folder for the program's output, open for it
// to inherit; INVALID_HANDLE_VALUE when it cannot be made.
HANDLE OutputFile(std::wstring& path) {
  wchar_t folder[MAX_PATH], name[MAX_PATH];
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"out", 0, name)) return INVALID_HANDLE_VALUE;
  path = name;
  // The TRUE inherit flag lets the child receive this handle, since CreateProcessW inherits
  // handles only when capturing.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
}  // namespace

Process::Process(const StartArgs& args) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // Copied into a local because lpDesktop takes a non-const pointer.
  std::wstring desktop = args.desktop;
  if (!desktop.empty()) si.lpDesktop = desktop.data();
  HANDLE output = INVALID_HANDLE_VALUE;
  if (args.captureOutput) {
    output = OutputFile(outputFile_);
    // pi_ stays zeroed, so Started() is false and Wait returns false.
    if (output == INVALID_HANDLE_VALUE) return;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = output;
    si.hStdError = output;
  }
  std::wstring command = args.commandName.empty() ? L"\"" + args.exe + L"\"" : args.commandName;
  if (!args.arguments.empty()) command += L" " + args.arguments;
  const std::wstring folder = args.folder.empty() ? FolderOf(args.exe) : args.folder;
  const DWORD flags = args.captureOutput ? 0 : CREATE_NO_WINDOW;
  // command.data() is passed because CreateProcessW may write into the command line buffer.
  if (!CreateProcessW(args.exe.c_str(), command.data(), nullptr, nullptr, args.captureOutput, flags, nullptr,
                      folder.c_str(), &si, &pi_))
    pi_ = PROCESS_INFORMATION{};
  // The child holds its own inherited copy, so the parent's handle can be closed here.
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
}

Process::~Process() {
  Kill();
  if (pi_.hProcess) {
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  if (!outputFile_.empty()) DeleteFileW(outputFile_.c_str());
}

bool Process::Wait(DWORD ms, DWORD* code) const {
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(pi_.hProcess, code);
  return true;
}

void Process::Kill() {
  // Any result other than WAIT_TIMEOUT means the process has ended or cannot be waited on, so
  // nothing is terminated.
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, 0) != WAIT_TIMEOUT) return;
  TerminateProcess(pi_.hProcess, 99);
  WaitForSingleObject(pi_.hProcess, 10000);
}

std::string Process::Output() const {
  std::string bytes;
  if (!outputFile_.empty()) ReadBytes(outputFile_, bytes);
  return bytes;
}

DWORD RunToEnd(StartArgs args, DWORD ms, std::string* output) {
  args.captureOutput = output != nullptr;
  Process process(args);
  DWORD code = ~0u;
  // A timeout leaves the process running until the Process destructor kills it, so the output read
  // next may be partial.
  if (!process.Wait(ms, &code)) code = ~0u;
  if (output) *output = process.Output();
  return code;
}

}  // namespace driver

/*
 * Test scaffolding for the conversion tests. TempFolder makes a uniquely named folder under the
 * system temp directory and removes it with everything in it. The free helpers build paths under
 * that folder, write and read raw bytes, make files read-only, produce UTF-16 byte strings and
 * repeated text, and fill placeholders in expected failure descriptions. RunWindow drives
 * ConvertList through a ScriptedWindow with a fresh RunState and returns the status lines it set.
 * RunProgram starts a program with its standard streams redirected to files and waits for its exit
 * status, while LimitFileSize lowers RLIMIT_FSIZE until its returned handle is released.
 */
#include "TestSupport.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ConvertList.h"
#include "TextUtf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace lorvane;

TempFolder::TempFolder() {
  // Shared by every TempFolder in the process, while the pid in the name keeps processes apart;
  // for example, pid 4120 gives lorvane-conv-4120-0, then lorvane-conv-4120-1.
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  const unsigned long pid = GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  for (;;) {
    path_ = fs::temp_directory_path() / ("lorvane-conv-" + std::to_string(pid) + "-" + std::to_string(counter++));
    // create_directory returns false when the name already exists, so the loop moves on to the
    // next counter value until it makes a new folder.
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  // Every call here uses the error_code overloads, so a destructor never throws; each failure is
  // ignored.
  std::error_code error;
  // Read-only files made by a test must go too.
  for (auto& entry : fs::recursive_directory_iterator(path_, error))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
#ifdef _WIN32
  // Clears Windows file attributes such as read-only, set by MakeReadOnly, before removal.
  for (auto& entry : fs::recursive_directory_iterator(path_, error))
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
  fs::remove_all(path_, error);
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  // Lists only the folder's direct entries, folders included, as UTF-8; sorting lets tests compare
  // against a fixed vector.
  for (auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

std::u16string U16(const fs::path& path) { return path.u16string(); }

fs::path Under(const TempFolder& folder, const std::vector<std::string>& parts) {
  if (parts.empty()) return {};
  fs::path path = folder.path();
  // u8path reads each part as UTF-8 rather than in the narrow system encoding.
  for (const std::string& part : parts) path /= fs::u8path(part);
  return path;
}

std::string Described(std::string text, const TempFolder& folder, const fs::path& path) {
  const std::string base = folder.path().u8string() + static_cast<char>(fs::path::preferred_separator);
  // The search resumes after each inserted text, so a $ or % inside a path is never replaced
  // again; for example, "%a.txt" with folder /tmp/x becomes "/tmp/x/a.txt".
  for (size_t at = 0; (at = text.find_first_of("$%", at)) != std::string::npos;) {
    const std::string by = text[at] == '$' ? path.u8string() : base;
    text.replace(at, 1, by);
    at += by.size();
  }
  return text;
}

std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool mark) {
  // For example, u"A" big-endian with a mark gives FE FF 00 41, and little-endian without one
  // gives 41 00. Surrogate pairs are written unit by unit.
  std::string bytes = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::u16string Repeated(const std::u16string& text, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<std::u16string> RunWindow(const fs::path& in, const fs::path& out) {
  ScriptedWindow window;
  window.inPath = U16(in);
  window.outPath = U16(out);
  lorvane::RunState state;
  lorvane::ConvertList(window, state);
  return window.statuses;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state covers both a failed open and a failed write, so one check after writing
  // reports either.
  if (!file) throw std::runtime_error("cannot write " + path.u8string());
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.u8string());
  // Unformatted iterators read every byte, CR LF and NUL included.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void MakeReadOnly(const fs::path& path) {
#ifdef _WIN32
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
#else
  // Only the write bits are removed; read and execute bits stay as they were.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
#endif
}

#ifdef _WIN32
namespace {
std::wstring Quoted(const std::wstring& arg) {
  // The quoting CommandLineToArgvW undoes: backslashes double before a quote.
  std::wstring out = L"\"";
  size_t slashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    // Backslashes only need doubling when a quote follows them. For example, a\"b becomes a\\\"b:
    // the one backslash is doubled and one more is added to escape the quote.
    out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, L'\\');
  return out + L"\"";
}

HANDLE Inheritable(const fs::path& path, bool write) {
  // The handle is marked inheritable so the child gets it, since CreateProcessW passes TRUE for
  // handle inheritance.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
}  // namespace

int RunProgram(const fs::path& program, const std::vector<std::u16string>& args, const fs::path& in,
               const fs::path& out, const fs::path& err) {
  std::wstring line = Quoted(program.wstring());
  // Converts unit by unit, which keeps the UTF-16 text because wchar_t is 16 bits on Windows.
  for (const auto& arg : args) line += L" " + Quoted(std::wstring(arg.begin(), arg.end()));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = Inheritable(in, false);
  si.hStdOutput = Inheritable(out, true);
  si.hStdError = Inheritable(err, true);
  PROCESS_INFORMATION pi{};
  // Returned unchanged when CreateProcessW fails.
  DWORD status = 255;
  if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  // The parent's copies of the redirect handles are closed whether or not the process started.
  CloseHandle(si.hStdInput);
  CloseHandle(si.hStdOutput);
  CloseHandle(si.hStdError);
  return static_cast<int>(status);
}
#else
int RunProgram(const fs::path& program, const std::vector<std::u16string>& args, const fs::path& in,
               const fs::path& out, const fs::path& err) {
  std::vector<std::string> argv8{program.string()};
  for (const auto& arg : args) argv8.push_back(Utf16ToUtf8(arg));
  const pid_t pid = fork();
  if (pid == 0) {
    const int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                        open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    // Puts the three files onto descriptors 0, 1 and 2, in that order.
    for (int i = 0; i < 3; ++i) dup2(fds[i], i);
    std::vector<char*> argv;
    for (auto& a : argv8) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execv takes the program path as given, with no PATH search; if it returns, the child exits
    // with 127.
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal reports 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}
#endif

#ifndef _WIN32
std::shared_ptr<void> LimitFileSize(uint64_t bytes) {
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto handler = ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  rlimit small = saved;
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // A shared_ptr built from a null pointer still runs its deleter, so dropping the last copy
  // restores the saved limit and signal handler.
  return std::shared_ptr<void>(nullptr, [saved, handler](void*) {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, handler);
  });
}
#endif

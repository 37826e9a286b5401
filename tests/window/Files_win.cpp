/*
 * Test-side file and text helpers built directly on Win32 calls. Whole files are read and written
 * in one go. Two possibly huge files are compared in fixed blocks, and the first differing byte is
 * reported with its line number, the text of that line in each file and both sizes. Wide strings
 * are converted to and from UTF-8 and the ANSI code page, and the comparison uses these
 * conversions to print lines in its messages.
 */
#include "Files_win.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace driver {

std::wstring NewTempFolder(const std::wstring& tag) {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  // The counter starts at the tick count, so folders from different runs of the same process id
  // rarely collide; on a collision the next number is tried.
  for (unsigned i = GetTickCount();; ++i) {
    const std::wstring dir = std::wstring(base) + L"lorvane-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) +
                             L"-" + std::to_wstring(i);
    if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return dir;
  }
}

// CREATE_ALWAYS truncates an existing file, and a share mode of 0 keeps others out while writing;
// true only when every byte was written.
bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  return ok && written == bytes.size();
}

bool ReadBytes(const std::wstring& path, std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(f, nullptr);
  bytes.assign(size, '\0');
  DWORD got = 0;
  const BOOL ok = ReadFile(f, bytes.data(), size, &got, nullptr);
  CloseHandle(f);
  // Shrinks the buffer to what was actually read, so a short read leaves no trailing zeros.
  bytes.resize(got);
  return ok != FALSE;
}

// A missing file and an empty file both give an empty string here.
std::string ReadOrEmpty(const std::wstring& path) {
  std::string bytes;
  ReadBytes(path, bytes);
  return bytes;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {
// The line of the file that holds byte `at`, as text; lines are short.
std::string LineAround(HANDLE file, unsigned long long at) {
  // Reads a 1024-byte window starting up to 512 bytes before `at`: for at = 2000, from = 1488 and
  // `here` = 512; for at = 100, from = 0 and here = 100.
  const unsigned long long from = at > 512 ? at - 512 : 0;
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(from);
  SetFilePointerEx(file, position, nullptr, FILE_BEGIN);
  std::string bytes(1024, '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), 1024, &got, nullptr);
  bytes.resize(got);
  const size_t here = static_cast<size_t>(at - from);
  if (here >= bytes.size()) return "(the file ends here)";
  // The line starts after the last '\n' at or before `here` and ends at the next '\r', so CRLF
  // lines are cut cleanly; a line without '\r' runs to the window's end.
  const size_t begin = bytes.rfind('\n', here) == std::string::npos ? 0 : bytes.rfind('\n', here) + 1;
  const size_t end = bytes.find('\r', here) == std::string::npos ? bytes.size() : bytes.find('\r', here);
  return Utf8(FromAnsi(bytes.substr(begin, end - begin)));
}

// Where the two open files first differ, read from their starts; empty
// when they hold the same bytes.
std::string Mismatch(HANDLE expected, HANDLE actual) {
  // 4 MiB per file per round, so memory stays bounded whatever the file sizes.
  constexpr DWORD kBlock = 4 << 20;
  std::vector<char> a(kBlock), b(kBlock);
  unsigned long long offset = 0, line = 1;
  for (;;) {
    DWORD na = 0, nb = 0;
    ReadFile(expected, a.data(), kBlock, &na, nullptr);
    ReadFile(actual, b.data(), kBlock, &nb, nullptr);
    const DWORD n = std::min(na, nb);
    const size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin());
    // Counts newlines only in the matching prefix, so `line` is the 1-based line holding the first
    // difference.
    line += static_cast<unsigned long long>(std::count(a.begin(), a.begin() + static_cast<long>(same), '\n'));
    // Goes on only while both blocks match and have the same length; two empty reads mean both
    // files ended equal. If one file is shorter, na != nb and the difference lands at its end,
    // where LineAround reports the end of the file.
    if (same == n && na == nb) {
      if (n == 0) return {};
      offset += n;
      continue;
    }
    const unsigned long long at = offset + same;
    return "first difference at byte " + std::to_string(at) + ", line " + std::to_string(line) +
           ":\n  native:  " + LineAround(expected, at) + "\n  written: " + LineAround(actual, at);
  }
}
}  // namespace

std::string FirstDifference(const std::wstring& expectedPath, const std::wstring& actualPath) {
  HANDLE files[2];
  const std::wstring paths[2] = {expectedPath, actualPath};
  for (int i = 0; i < 2; ++i) {
    files[i] = CreateFileW(paths[i].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (files[i] == INVALID_HANDLE_VALUE) {
      // When the second file fails to open, the first is closed before returning.
      if (i) CloseHandle(files[0]);
      return "cannot open " + Utf8(paths[i]);
    }
  }
  std::string difference = Mismatch(files[0], files[1]);
  LARGE_INTEGER sizes[2];
  GetFileSizeEx(files[0], &sizes[0]);
  GetFileSizeEx(files[1], &sizes[1]);
  CloseHandle(files[0]);
  CloseHandle(files[1]);
  // Sizes are appended only to a real difference; equal files give an empty string.
  if (!difference.empty())
    difference += "\n  sizes: native " + std::to_string(sizes[0].QuadPart) + ", written " +
                  std::to_string(sizes[1].QuadPart) + " bytes";
  return difference;
}

namespace {
std::string Encode(UINT codePage, const std::wstring& text) {
  // A zero length is rejected by the conversion call, so empty text returns early.
  if (text.empty()) return std::string();
  const int n =
      WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}
}  // namespace

std::string Utf8(const std::wstring& text) { return Encode(CP_UTF8, text); }
std::string Ansi(const std::wstring& text) { return Encode(CP_ACP, text); }

std::wstring FromAnsi(const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  // Unset gives 0; a value too long for the buffer makes the call return the needed size, which is
  // at least the buffer size, so it also yields empty.
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(value, n) : std::wstring();
}

}  // namespace driver

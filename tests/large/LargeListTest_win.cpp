// A word list of about 96 MB (12,000,000 words), converted by lorvane-cli.exe
// and through Lorvane.exe's window, driven from outside as a user would
// (paths in the two boxes, GO, OK in the separator dialog, wait for
// "[4/4]"). Each dictionary must hold the native converter's bytes; each
// program's peak memory goes to the log. tests/large/large-list.py writes the
// list and the native dictionary and names them in LORVANE_LARGE_LIST and
// LORVANE_LARGE_EXPECTED.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "Driver_win.h"

namespace {

const wchar_t kOk[] = L"[4/4]成功写入Google辞典文件(";
const wchar_t kFailed[] = L"产出错误: ";

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(value, n) : std::wstring();
}

struct Files {
  std::wstring list, expected, folder;
};

Files TheFiles() {
  Files f{Environment(L"LORVANE_LARGE_LIST"), Environment(L"LORVANE_LARGE_EXPECTED"), L""};
  f.folder = f.expected.substr(0, f.expected.find_last_of(L'\\'));
  return f;
}

// The highest peak working set read so far: under Wine, the Linux process's
// VmHWM. It can be read only while the process lives.
struct PeakMemory {
  SIZE_T bytes = 0;
  void Read(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, &memory, sizeof memory)) bytes = std::max(bytes, memory.PeakWorkingSetSize);
  }
  unsigned long Mib() const { return static_cast<unsigned long>(bytes >> 20); }
};

double Seconds(DWORD startTicks) { return (GetTickCount() - startTicks) / 1000.0; }

// The line of the file that holds byte `at`, as text; lines are short.
std::string LineAround(HANDLE file, unsigned long long at) {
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
  const size_t begin = bytes.rfind('\n', here) == std::string::npos ? 0 : bytes.rfind('\n', here) + 1;
  const size_t end = bytes.find('\r', here) == std::string::npos ? bytes.size() : bytes.find('\r', here);
  return driver::Utf8(driver::FromAnsi(bytes.substr(begin, end - begin)));
}

// Both files read a block at a time: a dictionary of a quarter of a
// gigabyte is never held whole. Empty when they are equal, otherwise where
// they first differ, with the line there from each.
std::string FirstDifference(const std::wstring& expectedPath, const std::wstring& actualPath) {
  HANDLE files[2];
  const std::wstring paths[2] = {expectedPath, actualPath};
  for (int i = 0; i < 2; ++i) {
    files[i] = CreateFileW(paths[i].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (files[i] == INVALID_HANDLE_VALUE) {
      if (i) CloseHandle(files[0]);
      return "cannot open " + driver::Utf8(paths[i]);
    }
  }
  constexpr DWORD kBlock = 4 << 20;
  std::vector<char> a(kBlock), b(kBlock);
  unsigned long long offset = 0, line = 1;
  std::string difference;
  for (;;) {
    DWORD na = 0, nb = 0;
    ReadFile(files[0], a.data(), kBlock, &na, nullptr);
    ReadFile(files[1], b.data(), kBlock, &nb, nullptr);
    const DWORD n = std::min(na, nb);
    const size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin());
    line += static_cast<unsigned long long>(std::count(a.begin(), a.begin() + static_cast<long>(same), '\n'));
    if (same == n && na == nb) {
      if (n == 0) break;
      offset += n;
      continue;
    }
    const unsigned long long at = offset + same;
    difference = "first difference at byte " + std::to_string(at) + ", line " + std::to_string(line) +
                 ":\n  native:  " + LineAround(files[0], at) + "\n  written: " + LineAround(files[1], at);
    break;
  }
  LARGE_INTEGER sizes[2];
  GetFileSizeEx(files[0], &sizes[0]);
  GetFileSizeEx(files[1], &sizes[1]);
  CloseHandle(files[0]);
  CloseHandle(files[1]);
  if (!difference.empty())
    difference += "\n  sizes: native " + std::to_string(sizes[0].QuadPart) + ", written " +
                  std::to_string(sizes[1].QuadPart) + " bytes";
  return difference;
}

class LargeList : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = TheFiles();
    ASSERT_FALSE(files_.list.empty() || files_.expected.empty())
        << "LORVANE_LARGE_LIST and LORVANE_LARGE_EXPECTED are unset: tests/large/large-list.py runs this program";
    ASSERT_TRUE(driver::Exists(files_.list)) << driver::Utf8(files_.list);
    ASSERT_TRUE(driver::Exists(files_.expected)) << driver::Utf8(files_.expected);
  }
  // The dictionary is removed once compared: the disk need hold only one.
  void ExpectNativeBytes(const std::wstring& written) {
    const std::string difference = FirstDifference(files_.expected, written);
    EXPECT_TRUE(difference.empty()) << difference;
    DeleteFileW(written.c_str());
  }
  Files files_;
};

// lorvane-cli.exe LIST DICTIONARY, its messages to a file of their own.
TEST_F(LargeList, ConverterWritesTheNativeBytes) {
  const std::wstring out = files_.folder + L"\\cli.dic", messages = files_.folder + L"\\cli.log";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE log = CreateFileW(messages.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(log, INVALID_HANDLE_VALUE);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = log;
  si.hStdError = log;
  const std::wstring exe = driver::OwnFolder() + L"\\lorvane-cli.exe";
  std::wstring command = L"\"" + exe + L"\" \"" + files_.list + L"\" \"" + out + L"\"";
  PROCESS_INFORMATION pi{};
  const DWORD start = GetTickCount();
  const BOOL started =
      CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(log);
  ASSERT_TRUE(started) << "cannot start " << driver::Utf8(exe);
  // Read while it runs; a guard of 10 minutes against a hang.
  PeakMemory peak;
  DWORD waited;
  do {
    peak.Read(pi.hProcess);
  } while ((waited = WaitForSingleObject(pi.hProcess, 20)) == WAIT_TIMEOUT && GetTickCount() - start < 600000);
  const double seconds = Seconds(start);
  if (waited == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string said;
  driver::ReadBytes(messages, said);
  std::printf("lorvane-cli.exe: %.1f s, peak working set %lu MiB (read every 20 ms while it ran)\n", seconds,
              peak.Mib());
  ASSERT_EQ(code, 0u) << "lorvane-cli.exe said: " << driver::Utf8(driver::FromAnsi(said));
  ExpectNativeBytes(out);
}

// Lorvane.exe: the two paths typed into their boxes, GO, OK in the separator
// dialog with Enter (CR LF, its default) chosen, then the status line.
TEST_F(LargeList, WindowWritesTheNativeBytes) {
  const std::wstring out = files_.folder + L"\\window.dic";
  driver::Lorvane app(driver::OwnFolder() + L"\\Lorvane.exe");
  HWND main = nullptr;
  ASSERT_TRUE(driver::WaitUntil([&] { return (main = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr; }));
  driver::SetText(driver::Item(main, IDC_TEXTINPATH), files_.list);
  driver::SetText(driver::Item(main, IDC_TEXTOUTPATH), out);
  HWND status = driver::Item(main, IDC_LABINFO);
  auto ended = [&](std::wstring& text) {
    text = driver::StoredText(status);
    return StartsWith(text, kOk) || StartsWith(text, kFailed) || app.WaitExit(0);
  };

  PeakMemory peak;
  std::wstring text;
  const DWORD start = GetTickCount();
  driver::Click(driver::Item(main, IDC_CMDGO));
  HWND dlg = nullptr;
  // The guards (minutes) only stop a hang; a run that fails before the
  // dialog shows ends the wait too.
  ASSERT_TRUE(driver::WaitUntil(
      [&] {
        peak.Read(app.Process());
        return (dlg = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr || ended(text);
      },
      300000))
      << "neither the separator dialog nor an end of the run after GO";
  if (dlg) {
    // A click that reaches the dialog before its modal loop runs can be lost
    // under Wine: click again while it still shows.
    for (int attempt = 0; attempt < 3 && IsWindowVisible(dlg); ++attempt) {
      driver::Click(driver::Item(dlg, IDC_COMMOK));
      driver::WaitUntil([&] { return !IsWindowVisible(dlg); }, 5000);
    }
    ASSERT_FALSE(IsWindowVisible(dlg)) << "the separator dialog did not take OK";
    EXPECT_TRUE(driver::WaitUntil(
        [&] {
          peak.Read(app.Process());
          return ended(text);
        },
        600000))
        << "the run did not end: " << driver::Utf8(text);
  }
  const double seconds = Seconds(start);
  peak.Read(app.Process());  // still running: the whole run's peak
  std::printf("Lorvane.exe: GO to the end of the run %.1f s (with the dialog's wait), peak working set %lu MiB\n",
              seconds, peak.Mib());
  ASSERT_TRUE(StartsWith(text, kOk)) << driver::Utf8(text) << (app.WaitExit(0) ? " (Lorvane.exe has ended)" : "");
  ExpectNativeBytes(out);
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitExit(15000));
}

}  // namespace

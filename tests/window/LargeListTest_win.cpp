// A word list of about 96 MB (12,000,000 words), converted by lorvane-cli.exe
// and through Lorvane.exe's window, driven from outside as a user would
// (paths in the two boxes, GO, OK in the separator dialog, wait for
// "[4/4]"). Each dictionary must hold the native converter's bytes; each
// program's peak memory goes to the log. tests/window/large-list.py writes the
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
#include "Run_win.h"

namespace {

struct Files {
  std::wstring list, expected, folder;
};

Files TheFiles() {
  Files f{driver::Environment(L"LORVANE_LARGE_LIST"), driver::Environment(L"LORVANE_LARGE_EXPECTED"), L""};
  f.folder = driver::FolderOf(f.expected);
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

class LargeList : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = TheFiles();
    ASSERT_FALSE(files_.list.empty() || files_.expected.empty())
        << "LORVANE_LARGE_LIST and LORVANE_LARGE_EXPECTED are unset: tests/window/large-list.py runs this program";
    ASSERT_TRUE(driver::Exists(files_.list)) << driver::Utf8(files_.list);
    ASSERT_TRUE(driver::Exists(files_.expected)) << driver::Utf8(files_.expected);
  }
  // The dictionary is removed once compared: the disk need hold only one.
  void ExpectNativeBytes(const std::wstring& written) {
    const std::string difference = driver::FirstDifference(files_.expected, written);
    EXPECT_TRUE(difference.empty()) << difference;
    DeleteFileW(written.c_str());
  }
  Files files_;
};

// lorvane-cli.exe LIST DICTIONARY, its messages to a file of their own.
TEST_F(LargeList, ConverterWritesTheNativeBytes) {
  const std::wstring out = files_.folder + L"\\cli.dic";
  driver::StartArgs args{driver::OwnFolder() + L"\\lorvane-cli.exe", L"\"" + files_.list + L"\" \"" + out + L"\""};
  args.captureOutput = true;
  const DWORD start = GetTickCount();
  driver::Process cli(args);
  ASSERT_TRUE(cli.Started()) << "cannot start " << driver::Utf8(args.exe);
  // Read while it runs; a guard of 10 minutes against a hang.
  PeakMemory peak;
  DWORD code = 99;
  do {
    peak.Read(cli.Handle());
  } while (!cli.Wait(20, &code) && GetTickCount() - start < 600000);
  const double seconds = Seconds(start);
  cli.Kill();
  std::printf("lorvane-cli.exe: %.1f s, peak working set %lu MiB (read every 20 ms while it ran)\n", seconds,
              peak.Mib());
  ASSERT_EQ(code, 0u) << "lorvane-cli.exe said: " << driver::Utf8(driver::FromAnsi(cli.Output()));
  ExpectNativeBytes(out);
}

// Lorvane.exe: the two paths typed into their boxes, GO, OK in the separator
// dialog with Enter (CR LF, its default) chosen, then the status line.
TEST_F(LargeList, WindowWritesTheNativeBytes) {
  const std::wstring out = files_.folder + L"\\window.dic";
  driver::Lorvane app(driver::OwnFolder() + L"\\Lorvane.exe");
  const driver::Main main = driver::WaitForMain(app);
  ASSERT_TRUE(main.hwnd);
  driver::SetText(main.Item(IDC_TEXTINPATH), files_.list);
  driver::SetText(main.Item(IDC_TEXTOUTPATH), out);
  auto ended = [&](std::wstring& text) { return driver::RunEnded(text = main.Status()) || app.WaitExit(0); };

  PeakMemory peak;
  std::wstring text;
  const DWORD start = GetTickCount();
  driver::Click(main.Item(IDC_CMDGO));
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
    ASSERT_TRUE(driver::ConfirmDialog(dlg)) << "the separator dialog did not take OK";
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
  ASSERT_TRUE(driver::StartsWith(text, driver::kRunOk))
      << driver::Utf8(text) << (app.WaitExit(0) ? " (Lorvane.exe has ended)" : "");
  ExpectNativeBytes(out);
  PostMessageW(main.hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitExit(15000));
}

}  // namespace

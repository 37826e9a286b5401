// Lorvane.exe under a long session: 100 conversions in a row through its
// window, driven from outside as a user would (GO, OK in the separator
// dialog, wait for "[4/4]"), with the program's handle, GDI and USER object
// counts and its private memory read before and after. A run that leaks a
// handle, a font, a brush or a window, or keeps memory per run, grows these
// with every run; a steady program stays within a small constant.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Driver_win.h"
#include "Run_win.h"

namespace {

constexpr int kRuns = 100;
// What a steady program may still move by: the system's caches, a heap
// block the allocator keeps. A leak of one object per run shows as 100.
constexpr long kHandleSlack = 8;
constexpr long kGuiObjectSlack = 8;
constexpr long long kMemorySlack = 2 << 20;  // bytes

// Each count is -1 where the system gives nothing for another process.
struct Counts {
  long handles = -1;            // GetProcessHandleCount, else the process list's count
  long gdiObjects = -1;         // GetGuiResources(GR_GDIOBJECTS)
  long userObjects = -1;        // GetGuiResources(GR_USEROBJECTS)
  long windows = -1;            // the process's windows, top-level and child
  long long privateBytes = -1;  // PagefileUsage: the committed private memory
  long long workingSet = -1;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
  ++*reinterpret_cast<long*>(param);
  return TRUE;
}

struct WindowCount {
  DWORD pid;
  long count;
};

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
  auto* windows = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != windows->pid) return TRUE;
  ++windows->count;
  EnumChildWindows(hwnd, CountChild, reinterpret_cast<LPARAM>(&windows->count));
  return TRUE;
}

// The handle count from the system's process list: Wine answers
// GetProcessHandleCount for another process with 0, but fills this in.
long ListedHandleCount(DWORD pid) {
  std::vector<unsigned char> buffer(1 << 20);
  ULONG needed = 0;
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                                            &needed)) ==
         static_cast<NTSTATUS>(0xC0000004L))  // STATUS_INFO_LENGTH_MISMATCH
    buffer.resize(buffer.size() * 2);
  if (status != 0) return -1;
  for (size_t at = 0;;) {
    const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
    if (reinterpret_cast<uintptr_t>(process->UniqueProcessId) == pid) return static_cast<long>(process->HandleCount);
    if (!process->NextEntryOffset) return -1;
    at += process->NextEntryOffset;
  }
}

Counts Read(HANDLE process) {
  Counts c;
  const DWORD pid = GetProcessId(process);
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles > 0) {
    c.handles = static_cast<long>(handles);
  } else {
    c.handles = ListedHandleCount(pid);
  }
  c.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
  c.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
  if (c.gdiObjects == 0 && c.userObjects == 0) c.gdiObjects = c.userObjects = -1;  // Wine's answer: none
  WindowCount windows{pid, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  c.windows = windows.count;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, &memory, sizeof memory)) {
    if (memory.PagefileUsage > 0) c.privateBytes = static_cast<long long>(memory.PagefileUsage);
    c.workingSet = static_cast<long long>(memory.WorkingSetSize);
  }
  return c;
}

void Print(const char* when, const Counts& c) {
  std::printf("%s: handles %ld, GDI objects %ld, USER objects %ld, windows %ld, private bytes %lld, working set %lld\n",
              when, c.handles, c.gdiObjects, c.userObjects, c.windows, c.privateBytes, c.workingSet);
}

TEST(Soak, HundredConversionsKeepHandlesAndMemorySteady) {
  const std::wstring folder = driver::NewTempFolder(L"soak");
  const std::wstring list = folder + L"\\list.txt", out = folder + L"\\out.dic";
  std::string words, expected;
  for (int i = 0; i < 200; ++i) {
    words += "\xD6\xD0\xB9\xFA\r\n\xB4\xCA\xD3\xEF\r\n";  // 中国, 词语
    expected += "\xD6\xD0\xB9\xFA zhong guo\r\n\xB4\xCA\xD3\xEF ci yu\r\n";
  }
  // The list ends with CR LF: an empty last word gives an empty last line,
  // so the dictionary ends with CR LF too.
  ASSERT_TRUE(driver::WriteBytes(list, words));

  driver::Lorvane app(driver::OwnFolder() + L"\\Lorvane.exe");
  const driver::Main main = driver::WaitForMain(app);
  ASSERT_TRUE(main.hwnd);
  auto convert = [&] { return driver::RunWindow(app, main, list, out, 60000); };

  // One run first: the dialog is made, the library loaded, caches filled.
  const std::wstring first = convert();
  ASSERT_TRUE(driver::StartsWith(first, driver::kRunOk)) << driver::Utf8(first);
  const Counts before = Read(app.Process());
  Print("after the first run", before);

  int done = 0;
  std::wstring last;
  for (; done < kRuns; ++done) {
    last = convert();
    if (!driver::StartsWith(last, driver::kRunOk)) break;
  }
  ASSERT_EQ(done, kRuns) << "run " << done + 1 << " ended with: " << driver::Utf8(last);
  const Counts after = Read(app.Process());
  Print("after 100 more", after);

  std::string dictionary;
  ASSERT_TRUE(driver::ReadBytes(out, dictionary));
  EXPECT_EQ(dictionary, expected);

  // A count the system does not give (-1) cannot be compared; it is printed.
  auto expectSteady = [](const char* what, long long from, long long to, long long slack) {
    if (from < 0 || to < 0) return;
    EXPECT_LE(to - from, slack) << what << " grew from " << from << " to " << to;
  };
  expectSteady("handles", before.handles, after.handles, kHandleSlack);
  expectSteady("GDI objects", before.gdiObjects, after.gdiObjects, kGuiObjectSlack);
  expectSteady("USER objects", before.userObjects, after.userObjects, kGuiObjectSlack);
  expectSteady("windows", before.windows, after.windows, 0);
  expectSteady("private bytes", before.privateBytes, after.privateBytes, kMemorySlack);
  // Without these two the test would measure nothing.
  EXPECT_GT(before.handles, 0) << "no handle count for the program";
  EXPECT_GT(before.privateBytes, 0) << "no memory figure for the program";

  PostMessageW(main.hwnd, WM_CLOSE, 0, 0);
  app.WaitExit(15000);
}

}  // namespace

// Times one conversion through the window: from the click on GO to the
// "[4/4]" text, the dialog answered with OK at once. Not a test; a figure
// to set beside the command-line converter's on the same list, with the
// program's peak memory read once the run has ended, before it is closed.
// usage: window_bench.exe <word list> <dictionary to write>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "ControlIds.h"
#include "Driver_win.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  driver::Lorvane app(driver::OwnFolder() + L"\\Lorvane.exe");
  HWND main = nullptr;
  if (!driver::WaitUntil([&] { return (main = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr; }))
    return 1;
  driver::SetText(GetDlgItem(main, IDC_TEXTINPATH), argv[1]);
  driver::SetText(GetDlgItem(main, IDC_TEXTOUTPATH), argv[2]);
  HWND status = GetDlgItem(main, IDC_LABINFO);
  auto ended = [&](const std::wstring& text) {
    return text.rfind(L"[4/4]", 0) == 0 || text.rfind(L"产出错误", 0) == 0;
  };

  LARGE_INTEGER freq, start, dialog, shown, end;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&start);
  driver::Click(GetDlgItem(main, IDC_CMDGO));
  HWND dlg = nullptr;
  std::wstring text;
  // A run that fails before the dialog (a list it cannot read) ends there.
  if (!driver::WaitUntil(
          [&] {
            return (dlg = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr || ended(driver::StoredText(status));
          },
          600000))
    return 1;
  QueryPerformanceCounter(&dialog);
  if (dlg) driver::Click(driver::Item(dlg, IDC_COMMOK));
  QueryPerformanceCounter(&shown);
  LARGE_INTEGER stage3{};
  for (;;) {
    text = driver::StoredText(status);
    if (!stage3.QuadPart && text.rfind(L"[3/4]", 0) == 0) QueryPerformanceCounter(&stage3);
    if (ended(text)) break;
    if (app.WaitExit(0)) {
      text = L"(Lorvane.exe ended during the run)";
      break;
    }
    Sleep(20);  // the figure is read to 20 ms; finer polling loads the wineserver
  }
  QueryPerformanceCounter(&end);
  if (!stage3.QuadPart) stage3 = end;
  auto secs = [&](LARGE_INTEGER a, LARGE_INTEGER b) { return double(b.QuadPart - a.QuadPart) / double(freq.QuadPart); };
  std::printf(
      "GO to dialog %.3f s, OK to \"[3/4]\" %.3f s, to \"[4/4]\" %.3f s; GO to \"[4/4]\" without the dialog's "
      "wait %.3f s\n",
      secs(start, dialog), secs(shown, stage3), secs(shown, end), secs(start, dialog) + secs(shown, end));
  // Under Wine the peak working set is the Linux process's VmHWM, its peak
  // resident memory.
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(app.Process(), &memory, sizeof memory))
    std::printf("Lorvane.exe peak working set %lu KiB, peak private bytes %lu KiB\n",
                static_cast<unsigned long>(memory.PeakWorkingSetSize / 1024),
                static_cast<unsigned long>(memory.PeakPagefileUsage / 1024));
  std::printf("%s\n", driver::Utf8(text).c_str());
  PostMessageW(main, WM_CLOSE, 0, 0);
  return text.rfind(L"[4/4]", 0) == 0 ? 0 : 1;
}

/*
 * Drives one Lorvane run from outside: it sets both paths, clicks GO, waits for the separator
 * dialog, confirms it, then polls the status line until it starts with the success or failure
 * prefix. Each wait polls up to a deadline and returns a null window or the last status read.
 */
#include "Run_win.h"

#include "ControlIds.h"

namespace driver {

const wchar_t kRunOk[] = L"[4/4]成功写入Google辞典文件(";
const wchar_t kRunFailed[] = L"产出错误: ";

// A count past the end is clamped, so a status shorter than the prefix just compares unequal.
bool StartsWith(const std::wstring& s, const std::wstring& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool RunEnded(const std::wstring& status) { return StartsWith(status, kRunOk) || StartsWith(status, kRunFailed); }

std::wstring Main::Status() const { return StoredText(Item(IDC_LABINFO)); }

Main WaitForMain(const Lorvane& app, DWORD ms) {
  Main m;
  // The assignment inside the predicate keeps the last lookup, so a timeout leaves hwnd null.
  WaitUntil([&] { return (m.hwnd = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr; }, ms);
  return m;
}

HWND WaitForDialog(const Lorvane& app, DWORD ms) {
  HWND dlg = nullptr;
  WaitUntil([&] { return (dlg = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr; }, ms);
  return dlg;
}

std::wstring WaitForRunEnd(const Main& m, DWORD ms) {
  std::wstring status;
  WaitUntil([&] { return RunEnded(status = m.Status()); }, ms);
  return status;
}

bool ConfirmDialog(HWND dialog) {
  // At most three clicks, each given up to 5000 ms to hide the dialog.
  for (int attempt = 0; attempt < 3 && IsWindowVisible(dialog); ++attempt) {
    Click(Item(dialog, IDC_COMMOK));
    WaitUntil([&] { return !IsWindowVisible(dialog); }, 5000);
  }
  return !IsWindowVisible(dialog);
}

std::wstring RunWindow(const Lorvane& app, const Main& m, const std::wstring& list, const std::wstring& dictionary,
                       DWORD ms) {
  SetText(Item(m.hwnd, IDC_TEXTINPATH), list);
  SetText(Item(m.hwnd, IDC_TEXTOUTPATH), dictionary);
  Click(Item(m.hwnd, IDC_CMDGO));
  HWND dlg = WaitForDialog(app, ms);
  // Neither parenthesised text starts with a run prefix, so a kRunOk check treats it as a failure.
  if (!dlg) return L"(the separator dialog did not show)";
  // The dialog shows after "[1/4]", so the status read from here on is this
  // run's.
  if (!ConfirmDialog(dlg)) return L"(the separator dialog did not take OK)";
  return WaitForRunEnd(m, ms);
}

}  // namespace driver

// Brings Lorvane.exe to the four states shown in docs/ (the main window at
// start-up, its system menu open on the dictionary formats, the open dialog
// of BrowseOpen and the separator dialog over it)
// and hands over to scripts/window-screenshots.sh at each: it writes
// <folder>\<name>.ready with the screen rectangle to take ("left top width
// height") and waits for <folder>\<name>.done.
// usage: window_shots.exe <folder, as a Unix path>
#include <windows.h>

#include <cstdio>
#include <string>

#include "ControlIds.h"
#include "Driver_win.h"

namespace {
std::wstring folder;

bool Hand(const wchar_t* name, RECT r) {
  char line[64];
  snprintf(line, sizeof line, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!driver::WriteBytes(folder + L"\\" + name + L".ready", line)) return false;
  return driver::WaitUntil([&] { return driver::Exists(folder + L"\\" + name + L".done"); }, 60000);
}

RECT Union(HWND a, HWND b) {
  RECT ra, rb, u;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  UnionRect(&u, &ra, &rb);
  return u;
}

RECT Union(RECT r, HWND b) {
  RECT rb, u;
  GetWindowRect(b, &rb);
  UnionRect(&u, &r, &rb);
  return u;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  folder = L"Z:" + std::wstring(argv[1]);
  for (auto& c : folder)
    if (c == L'/') c = L'\\';

  driver::Lorvane app(driver::OwnFolder() + L"\\Lorvane.exe");
  HWND main = nullptr;
  if (!driver::WaitUntil([&] { return (main = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr; }))
    return 1;
  Sleep(500);  // the first paint
  RECT r;
  GetWindowRect(main, &r);
  if (!Hand(L"main", r)) return 1;

  // The system menu as Alt+Space opens it, on its formats submenu (the
  // second item from its end); then closed.
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  if (!driver::WaitUntil([&] { return app.TopWindows(L"#32768").size() == 1; })) return 1;
  driver::PressKey(VK_END);
  driver::PressKey(VK_UP);
  driver::PressKey(VK_RIGHT);
  if (!driver::WaitUntil([&] { return app.TopWindows(L"#32768").size() == 2; })) return 1;
  Sleep(500);
  RECT menu = r;
  for (HWND popup : app.TopWindows(L"#32768")) menu = Union(menu, popup);
  if (!Hand(L"menu", menu)) return 1;
  for (int i = 0; i < 2; ++i) driver::PressKey(VK_ESCAPE);
  if (!driver::WaitUntil([&] { return app.TopWindows(L"#32768").empty(); })) return 1;

  // The open dialog of BrowseOpen, over the main window; then cancelled.
  driver::Click(driver::Item(main, IDC_BROWSEOPEN));
  HWND open = driver::FileDialog(app, L"打开");
  if (!open) return 1;
  Sleep(500);
  if (!Hand(L"open", Union(main, open))) return 1;
  driver::Click(driver::Item(open, IDCANCEL, L"Button"));
  if (!driver::WaitUntil([&] { return !IsWindow(open) && IsWindowEnabled(main); })) return 1;

  const std::wstring dir = driver::NewTempFolder(L"shots");
  const std::wstring in = dir + L"\\词条.txt";
  driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语"));
  driver::SetText(GetDlgItem(main, IDC_TEXTINPATH), in);
  driver::SetText(GetDlgItem(main, IDC_TEXTOUTPATH), in + L".dic");
  driver::Click(GetDlgItem(main, IDC_CMDGO));
  HWND dlg = nullptr;
  if (!driver::WaitUntil([&] { return (dlg = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr; })) return 1;
  Sleep(500);
  if (!Hand(L"dialog", Union(main, dlg))) return 1;
  return 0;
}

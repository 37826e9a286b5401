#include "Driver_win.h"

#include <vector>

namespace driver {

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L"\\/"));
}

namespace {
// Programs driven at the same time in one Wine prefix share its desktop,
// and with it the pointer, the foreground window and whatever window lies
// on top at a point: one test's clicks and keys would reach another's
// window. Each driving process therefore starts its programs on a desktop
// of its own and joins it itself, so that finding windows, SendInput and
// the foreground all stay among its own. Empty when the thread cannot join
// (it already has windows): the shared desktop is used then.
const std::wstring& OwnDesktop() {
  static const std::wstring name = [] {
    const std::wstring desk = L"lorvane-driver-" + std::to_wstring(GetCurrentProcessId());
    HDESK handle = CreateDesktopW(desk.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!handle || !SetThreadDesktop(handle)) return std::wstring();
    return L"WinSta0\\" + desk;
  }();
  return name;
}
}  // namespace

Lorvane::Lorvane(const std::wstring& exe) : process_(StartArgs{exe, L"", L"", L"", OwnDesktop(), false}) {
  if (process_.Started()) WaitForInputIdle(process_.Handle(), 15000);
}

namespace {
struct TopSearch {
  DWORD pid;
  const wchar_t* cls;
  const wchar_t* caption;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK MatchTop(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<TopSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || (s->visibleOnly && !IsWindowVisible(hwnd))) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpiW(cls, s->cls) != 0) return TRUE;
  if (s->caption && StoredText(hwnd) != s->caption) return TRUE;
  s->found = hwnd;
  return FALSE;
}
}  // namespace

HWND Lorvane::TopWindow(const wchar_t* cls, const wchar_t* caption, bool visibleOnly) const {
  TopSearch s{process_.Pid(), cls, caption, visibleOnly, nullptr};
  EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

namespace {
struct AllTop {
  DWORD pid;
  const wchar_t* cls;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<AllTop*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (pid == s->pid && IsWindowVisible(hwnd) && lstrcmpiW(cls, s->cls) == 0) s->found.push_back(hwnd);
  return TRUE;
}
}  // namespace

std::vector<HWND> Lorvane::TopWindows(const wchar_t* cls) const {
  AllTop s{process_.Pid(), cls, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool WaitUntil(const std::function<bool()>& ready, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (ready()) return true;
    if (GetTickCount() - start > ms) return false;
    Sleep(20);
  }
}

std::wstring Text(HWND hwnd) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &len)) return L"<no answer>";
  std::vector<wchar_t> buf(len + 1);
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG, 10000,
                           &got))
    return L"<no answer>";
  return std::wstring(buf.data(), got);
}

std::wstring StoredText(HWND hwnd) {
  // For another process's window GetWindowText sends nothing.
  wchar_t buf[1024];
  const int n = GetWindowTextW(hwnd, buf, 1024);
  return std::wstring(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

void SetText(HWND hwnd, const std::wstring& text) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 10000, &r);
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void ClickNow(HWND button) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &r);
}

bool Checked(HWND option) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(option, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 10000, &r);
  return r == BST_CHECKED;
}

namespace {
constexpr int kAnyId = -1;

struct ItemSearch {
  int id;
  const wchar_t* cls;
  HWND found;
};

BOOL CALLBACK MatchItem(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<ItemSearch*>(param);
  if (s->id != kAnyId && GetDlgCtrlID(hwnd) != s->id) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (s->cls && lstrcmpiW(cls, s->cls) != 0) return TRUE;
  s->found = hwnd;
  return FALSE;
}
}  // namespace

HWND Item(HWND root, int id, const wchar_t* cls) {
  // EnumChildWindows walks every descendant, parents before their children.
  ItemSearch s{id, cls, nullptr};
  EnumChildWindows(root, MatchItem, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND Focus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::vector<std::wstring> ComboItems(HWND combo) {
  std::vector<std::wstring> items;
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 10000, &count)) return items;
  for (DWORD_PTR i = 0; i<count&& static_cast<LONG_PTR>(count)> 0; ++i) {
    DWORD_PTR len = 0;
    SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 10000, &len);
    if (static_cast<LONG_PTR>(len) < 0) break;
    std::vector<wchar_t> buf(len + 1);
    DWORD_PTR got = 0;
    // The system carries the text across the process boundary.
    SendMessageTimeoutW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG, 10000, &got);
    items.emplace_back(buf.data(), static_cast<LONG_PTR>(got) > 0 ? got : 0);
  }
  return items;
}

HWND FileDialog(const Lorvane& app, const wchar_t* title) {
  HWND dlg = nullptr;
  WaitUntil([&] { return (dlg = app.TopWindow(L"#32770", title)) != nullptr && FileNameBox(dlg) != nullptr; });
  return dlg;
}

HWND FileNameBox(HWND fileDialog) {
  // The name field is cmb13 (an editable combo, whose edit carries the same
  // id) in the Explorer-style dialog, edt1 in the older one.
  const int kCmb13 = 0x47C, kEdt1 = 0x480;
  if (HWND combo = Item(fileDialog, kCmb13)) {
    ItemSearch s{kAnyId, L"Edit", nullptr};
    EnumChildWindows(combo, MatchItem, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
  }
  return Item(fileDialog, kEdt1, L"Edit");
}

HWND FileTypeBox(HWND fileDialog) {
  const int kCmb1 = 0x470;
  return Item(fileDialog, kCmb1, L"ComboBox");
}

}  // namespace driver

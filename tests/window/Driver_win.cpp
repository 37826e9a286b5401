#include "Driver_win.h"

#include <fstream>
#include <iterator>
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

Lorvane::Lorvane(const std::wstring& exe) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  std::wstring desktop = OwnDesktop();
  if (!desktop.empty()) si.lpDesktop = desktop.data();
  std::wstring cmd = L"\"" + exe + L"\"";
  const std::wstring dir = exe.substr(0, exe.find_last_of(L"\\/"));
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi_))
    pi_ = PROCESS_INFORMATION{};
  else
    WaitForInputIdle(pi_.hProcess, 15000);
}

Lorvane::~Lorvane() {
  if (!pi_.hProcess) return;
  if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(pi_.hProcess, 99);
    WaitForSingleObject(pi_.hProcess, 10000);
  }
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

bool Lorvane::WaitExit(DWORD ms, DWORD* code) {
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(pi_.hProcess, code);
  return true;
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
  TopSearch s{pi_.dwProcessId, cls, caption, visibleOnly, nullptr};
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
  AllTop s{pi_.dwProcessId, cls, {}};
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

void MouseClick(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT in[3] = {};
  for (auto& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = x * 65535 / w;
    i.mi.dy = y * 65535 / h;
  }
  // Press and release carry the position too: under Wine the program's own
  // display connection may report a stale pointer position between the
  // events, and a press without one would land there.
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  in[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, in, sizeof(INPUT));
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

void PressKey(WORD vk, bool shift) {
  std::vector<INPUT> in;
  auto key = [&](WORD code, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = code;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    in.push_back(i);
  };
  if (shift) key(VK_SHIFT, false);
  key(vk, false);
  key(vk, true);
  if (shift) key(VK_SHIFT, true);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
  std::vector<INPUT> in;
  for (wchar_t ch : text)
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = ch;
      i.ki.dwFlags = KEYEVENTF_UNICODE | up;
      in.push_back(i);
    }
  if (!in.empty()) SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

bool ScreenPixel(int x, int y, COLORREF& color) {
  // Copied from the screen into a bitmap of our own: GetPixel on the screen
  // itself is not answered everywhere.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP one = CreateCompatibleBitmap(screen, 1, 1);
  HGDIOBJ old = SelectObject(mem, one);
  const BOOL copied = BitBlt(mem, 0, 0, 1, 1, screen, x, y, SRCCOPY);
  color = GetPixel(mem, 0, 0);
  SelectObject(mem, old);
  DeleteObject(one);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return copied && color != CLR_INVALID;
}

bool ScreenPixels(const RECT& area, std::vector<COLORREF>& pixels) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  pixels.clear();
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = dib ? SelectObject(mem, dib) : nullptr;
  const BOOL copied = dib && BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  if (copied) {
    GdiFlush();
    const auto* p = static_cast<const unsigned char*>(bits);  // B, G, R, unused
    pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = RGB(p[4 * i + 2], p[4 * i + 1], p[4 * i]);
  }
  if (old) SelectObject(mem, old);
  if (dib) DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return copied != FALSE;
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

namespace {
std::string Encode(UINT codePage, const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n =
      WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}
}  // namespace

DWORD RunToEnd(const std::wstring& exe, const std::wstring& arguments, DWORD ms) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + exe + L"\" " + arguments;
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return ~0u;
  DWORD code = ~0u;
  if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

std::string Utf8(const std::wstring& text) { return Encode(CP_UTF8, text); }
std::string Ansi(const std::wstring& text) { return Encode(CP_ACP, text); }

std::wstring FromAnsi(const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::wstring NewTempFolder(const std::wstring& tag) {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  for (unsigned i = GetTickCount();; ++i) {
    const std::wstring dir = std::wstring(base) + L"lorvane-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) +
                             L"-" + std::to_wstring(i);
    if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return dir;
  }
}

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
  bytes.resize(got);
  return ok != FALSE;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace driver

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

Lorvane::Lorvane(const std::wstring& exe) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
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
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG,
                           10000, &got))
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
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, in, sizeof(INPUT));
}

namespace {
std::string Encode(UINT codePage, const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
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

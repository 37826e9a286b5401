// Drives a running Lorvane.exe from another process, as a user would but
// through standard window messages: finds its windows by class, reads texts,
// fills text boxes, presses buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace driver {

// The folder of this program, where Lorvane.exe and Halvik.dll were built.
std::wstring OwnFolder();

// A Lorvane.exe started by the test; ended (if still running) when the
// object goes.
class Lorvane {
 public:
  explicit Lorvane(const std::wstring& exe);
  ~Lorvane();
  Lorvane(const Lorvane&) = delete;
  Lorvane& operator=(const Lorvane&) = delete;

  DWORD Pid() const { return pi_.dwProcessId; }
  HANDLE Process() const { return pi_.hProcess; }
  // Waits for the process to end; false when it still runs after `ms`.
  bool WaitExit(DWORD ms, DWORD* code = nullptr);
  // A top-level window of this process with that class (and caption, when
  // given); visibleOnly skips hidden ones.
  HWND TopWindow(const wchar_t* cls, const wchar_t* caption = nullptr, bool visibleOnly = true) const;

 private:
  PROCESS_INFORMATION pi_{};
};

// Polls `ready` every 20 ms until it holds or `ms` pass (a guard against a
// hang, not a timing requirement).
bool WaitUntil(const std::function<bool()>& ready, DWORD ms = 15000);

// WM_GETTEXT, sent and answered by the window's thread.
std::wstring Text(HWND hwnd);
// The text that the system keeps for the window, read without sending a
// message: usable while the program is busy in a run.
std::wstring StoredText(HWND hwnd);
void SetText(HWND hwnd, const std::wstring& text);
// BM_CLICK, posted: the handler may run a modal loop of its own.
void Click(HWND button);
// BM_CLICK, sent: returns once the handler has run.
void ClickNow(HWND button);
bool Checked(HWND option);
// A real mouse click (SendInput) at the centre of the window.
void MouseClick(HWND hwnd);

// Text as UTF-8, for the test's messages.
std::string Utf8(const std::wstring& text);
// Text in the ANSI code page and back.
std::string Ansi(const std::wstring& text);
std::wstring FromAnsi(const std::string& bytes);

// A fresh, empty folder under the temp folder.
std::wstring NewTempFolder(const std::wstring& tag);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The file's bytes; false when it does not exist.
bool ReadBytes(const std::wstring& path, std::string& bytes);
bool Exists(const std::wstring& path);

}  // namespace driver

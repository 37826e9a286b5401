// Drives a running Lorvane.exe from another process, as a user would but
// through standard window messages: finds its windows by class, reads texts,
// fills text boxes, presses buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Files_win.h"
#include "Process_win.h"

namespace driver {

// The folder of this program, where Lorvane.exe and Halvik.dll were built.
std::wstring OwnFolder();

// A Lorvane.exe started by the test; ended (if still running) when the
// object goes. It runs on a desktop of the driving process's own, which the
// thread that starts the first one joins (see Driver_win.cpp): drive it from
// that thread.
class Lorvane {
 public:
  explicit Lorvane(const std::wstring& exe);

  DWORD Pid() const { return process_.Pid(); }
  HANDLE Process() const { return process_.Handle(); }
  // Waits for the process to end; false when it still runs after `ms`.
  bool WaitExit(DWORD ms, DWORD* code = nullptr) const { return process_.Wait(ms, code); }
  // A top-level window of this process with that class (and caption, when
  // given); visibleOnly skips hidden ones.
  HWND TopWindow(const wchar_t* cls, const wchar_t* caption = nullptr, bool visibleOnly = true) const;
  // Every visible top-level window of this process with that class, the
  // topmost first.
  std::vector<HWND> TopWindows(const wchar_t* cls) const;

 private:
  driver::Process process_;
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

// The first window below `root`, at any depth, with that control id (and
// class, when given): finds a button that its window has moved into a
// container, where GetDlgItem, which looks at direct children only, does not.
HWND Item(HWND root, int id, const wchar_t* cls = nullptr);
// The window that has the keyboard focus in the thread owning `window`.
HWND Focus(HWND window);
// Real key strokes (SendInput) to whatever window has the focus; `shift`
// holds Shift down around each.
void PressKey(WORD vk, bool shift = false);
// Types `text` into whatever window has the focus, one character at a time
// as Unicode key strokes (SendInput), so any character reaches the control
// whatever the keyboard layout.
void TypeText(const std::wstring& text);
// The colour of a screen pixel, read back from the display; false when the
// screen cannot be read.
bool ScreenPixel(int x, int y, COLORREF& color);
// The screen's pixels in `area`, row by row from the top; false when the
// screen cannot be read.
bool ScreenPixels(const RECT& area, std::vector<COLORREF>& pixels);
// The items of a combo box, as it lists them.
std::vector<std::wstring> ComboItems(HWND combo);

// The system's file dialog of a started program (class "#32770", titled
// `title`), and the edit box into which a file name is typed.
HWND FileDialog(const Lorvane& app, const wchar_t* title);
HWND FileNameBox(HWND fileDialog);
// The dialog's file-type list (cmb1).
HWND FileTypeBox(HWND fileDialog);

}  // namespace driver

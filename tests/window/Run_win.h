// Lorvane.exe's main window and a run through it as a user makes one: both
// paths, GO, OK in the separator dialog, the status line read to the end.
#pragma once

#include <windows.h>

#include <string>

#include "Driver_win.h"

namespace driver {

// The status line's start at the end of a run: success, failure.
extern const wchar_t kRunOk[];
extern const wchar_t kRunFailed[];

bool StartsWith(const std::wstring& s, const std::wstring& prefix);
// The status line says the run has ended, well or not.
bool RunEnded(const std::wstring& status);

// The main window of a started Lorvane and its own controls.
struct Main {
  HWND hwnd = nullptr;
  HWND Item(int id) const { return GetDlgItem(hwnd, id); }
  // Read without a message: usable while the program is busy in a run.
  std::wstring Status() const;
};

// Null windows when they do not show within `ms`.
Main WaitForMain(const Lorvane& app, DWORD ms = 15000);
HWND WaitForDialog(const Lorvane& app, DWORD ms = 15000);

// The status line once a run has ended, or as it is after `ms`.
std::wstring WaitForRunEnd(const Main& m, DWORD ms = 30000);

// Clicks OK in the separator dialog until it hides: a click that reaches the
// dialog before its modal loop runs can be lost under Wine. False when it
// still shows after three.
bool ConfirmDialog(HWND dialog);

// Both paths, GO, OK; the status line at the end of the run, or what went
// wrong before it.
std::wstring RunWindow(const Lorvane& app, const Main& m, const std::wstring& list, const std::wstring& dictionary,
                       DWORD ms = 30000);

}  // namespace driver

// The window procedure: a form's window is made with the form as its
// creation parameter, and every message then goes to the form's
// HandleMessage, whose default draws the form, colours its children and
// gives the focus back as a dialog does.
#include <exception>

#include "Failure.h"
#include "TextWide.h"
#include "Toolkit_win.h"

namespace lorvane::tk {

void Form::CreateForm(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, float clientWidth,
                      float clientHeight, HICON icon, HWND owner) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(instance, className, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    if (!RegisterClassExW(&wc)) throw Failure("无法注册窗口类 " + WideToUtf8(className));
  }
  RECT r{0, 0, Px(clientWidth), Px(clientHeight)};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  hwnd_ = CreateWindowExW(exStyle, className, caption, style | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                          r.right - r.left, r.bottom - r.top, owner, nullptr, instance, this);
  if (!hwnd_) throw Failure("无法创建窗口 " + WideToUtf8(caption));
  SetPropW(hwnd_, kFormMark, reinterpret_cast<HANDLE>(this));
}

LRESULT CALLBACK Form::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->hwnd_ = hwnd;
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kFormMark);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    form->OnDestroyed();
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  // No C++ exception may unwind through the system's code.
  try {
    return form->HandleMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    ReportAndEnd(e.what());
  }
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole area, without flicker
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return ColorChild(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_ACTIVATE: return Activate(msg, wp, lp);
    case WM_NEXTDLGCTL:
      // Sent by IsDialogMessage for the arrow keys; only dialogs answer it
      // by themselves.
      SetFocus(lp ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd_, GetFocus(), wp != 0));
      return 0;
    default: return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

LRESULT Form::ColorChild(UINT msg, HDC dc, HWND child) {
  Control* c = ByWindow(child);
  if (c && c->hasColor) SetTextColor(dc, c->color);
  if (msg == WM_CTLCOLORSTATIC) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

// As a dialog does: the control that had the focus when the window lost
// activation (to a file chooser, a message box, another program) gets it
// back, rather than the window itself; on the first activation the first
// control in tab order gets it, so Space and Enter work at once.
LRESULT Form::Activate(UINT msg, WPARAM wp, LPARAM lp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
  } else {
    const bool canRestore = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) &&
                            IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_);
    if (HWND focus = canRestore ? lastFocus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE)) {
      SetFocus(focus);
      return 0;
    }
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace lorvane::tk

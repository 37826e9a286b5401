// The message loop: every message of the program's thread goes through
// DispatchOne, so that forms see their keys first and move between their
// controls as dialogs do.
#include "TextWide.h"
#include "Toolkit_win.h"

namespace lorvane::tk {

void DispatchOne(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (auto* form = root ? static_cast<Form*>(GetPropW(root, Form::kFormMark)) : nullptr) {
    if (msg.message == WM_KEYDOWN && form->PreviewKey(msg.hwnd, msg.wParam)) return;
    // Tab, arrow keys and Enter move between a form's controls as in a dialog.
    if (IsDialogMessageW(root, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void HandlePendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) ExitProcess(static_cast<UINT>(msg.wParam));
    DispatchOne(msg);
  }
}

void RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchOne(msg);
  ExitProcess(0);
}

void ReportAndEnd(const std::string& utf8Description) {
  MessageBoxW(nullptr, Utf8ToWide(utf8Description).c_str(), L"Lorvane", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  ExitProcess(1);
}

}  // namespace lorvane::tk

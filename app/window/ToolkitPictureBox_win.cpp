#include "ToolkitPictureBox_win.h"

#include "Failure.h"

namespace lorvane::tk {
namespace {

const wchar_t kPictureBoxClass[] = L"LorvanePictureBox";

// Picture boxes hand their children's notifications on to the form, so a
// button moved into one still reaches its handler.
LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return SendMessageW(GetParent(hwnd), msg, wp, lp);
    default: return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

const wchar_t* PictureBoxClass() {
  static bool done = false;
  if (done) return kPictureBoxClass;
  WNDCLASSW wc{};
  wc.lpfnWndProc = PictureBoxProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPictureBoxClass;
  if (!RegisterClassW(&wc)) throw Failure("无法注册窗口类 LorvanePictureBox");
  done = true;
  return kPictureBoxClass;
}

}  // namespace lorvane::tk

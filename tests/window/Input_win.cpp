// Real input and the screen as the display shows it: mouse clicks and key
// strokes through SendInput, pixels read back.
#include <vector>

#include "Driver_win.h"

namespace driver {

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

}  // namespace driver

// Painting: the form draws its labels, lines, shapes and the image itself,
// bottom to top, onto one bitmap that then goes to the screen at once.
#include <algorithm>

#include "Toolkit_win.h"

namespace lorvane::tk {
namespace {

// Copies the bitmap at its own pixel size to the control's left and top in pixels. The bitmap was
// rendered at the form's DPI, so the control's width and height in twips are not needed here.
void DrawImage(HDC mem, HDC dc, const Control& c) {
  HDC src = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(src, c.bitmap);
  BITMAP bm{};
  GetObjectW(c.bitmap, sizeof bm, &bm);
  BitBlt(mem, Px(c.left), Px(c.top), bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
  SelectObject(src, old);
  DeleteDC(src);
}

void DrawLabel(HDC mem, const Control& c, RECT r) {
  HGDIOBJ old = SelectObject(mem, Font(c.points));
  SetTextColor(mem, c.color);
  DrawTextW(mem, c.caption.c_str(), static_cast<int>(c.caption.size()), &r,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(mem, old);
}

void DrawLine(HDC mem, const Control& c) {
  HPEN pen = CreatePen(PS_SOLID, 1, c.color);
  HGDIOBJ old = SelectObject(mem, pen);
  MoveToEx(mem, Px(c.x1), Px(c.y1), nullptr);
  LineTo(mem, Px(c.x2), Px(c.y2));
  SetPixel(mem, Px(c.x2), Px(c.y2), c.color);  // LineTo leaves out the end point
  SelectObject(mem, old);
  DeleteObject(pen);
}

void DrawShape(HDC mem, const Control& c) {
  HPEN pen = CreatePen(PS_SOLID, 1, c.color);
  HGDIOBJ oldPen = SelectObject(mem, pen);
  HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(NULL_BRUSH));
  Rectangle(mem, Px(c.left), Px(c.top), Px(c.left + c.width), Px(c.top + c.height));
  SelectObject(mem, oldBrush);
  SelectObject(mem, oldPen);
  DeleteObject(pen);
}

}  // namespace

void Form::Paint(HDC dc, const RECT& area) {
  RECT client;
  GetClientRect(hwnd_, &client);
  HDC mem = CreateCompatibleDC(dc);
  // The canvas covers the whole client area, so each control is drawn at its full position. Only
  // `area` is copied at the end, which does the clipping.
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(mem, canvas);
  FillRect(mem, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(mem, TRANSPARENT);  // labels show what lies beneath them
  // painted_ order is the stacking order: a later entry is drawn over an earlier one, and
  // BringToFront moves a control to the end.
  for (const Control* c : painted_) {
    if (!c->visible) continue;
    switch (c->kind) {
      case Kind::Image: DrawImage(mem, dc, *c); break;
      case Kind::Label: DrawLabel(mem, *c, PaintedRect(*c)); break;
      case Kind::Line: DrawLine(mem, *c); break;
      case Kind::Shape: DrawShape(mem, *c); break;
      default: break;
    }
  }
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, mem, area.left, area.top, SRCCOPY);
  SelectObject(mem, oldBitmap);
  DeleteObject(canvas);
  DeleteDC(mem);
}

// The area a drawn control covers, in client pixels. A line's box gains one pixel on its right and
// bottom for the end point that SetPixel adds. For example, (0,0)-(150,0) twips at 96 DPI gives
// {0, 0, 11, 1}. A shape gets one pixel of margin on each side around its pen.
RECT Form::PaintedRect(const Control& c) const {
  if (c.kind == Kind::Line) {
    RECT r{Px(std::min(c.x1, c.x2)), Px(std::min(c.y1, c.y2)), Px(std::max(c.x1, c.x2)) + 1,
           Px(std::max(c.y1, c.y2)) + 1};
    return r;
  }
  RECT r{Px(c.left), Px(c.top), Px(c.left + c.width), Px(c.top + c.height)};
  if (c.kind == Kind::Shape) InflateRect(&r, 1, 1);
  return r;
}

// Windowed controls repaint themselves, so only drawn controls invalidate the form. Callers
// invalidate both before and after a change so the old place and the new place are both redrawn.
// FALSE skips erasing because Paint fills the background itself.
void Form::Invalidate(const Control& c) {
  if (!IsDrawn(c.kind)) return;
  RECT r = PaintedRect(c);
  InvalidateRect(hwnd_, &r, FALSE);
}

}  // namespace lorvane::tk

#include "Toolkit_win.h"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>

#include "Failure.h"
#include "TextUtf8.h"
#include "Toolkit.h"

namespace tk {
namespace {

const wchar_t kFormMark[] = L"LorvaneForm";
const wchar_t kPictureBoxClass[] = L"LorvanePictureBox";

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

int CALLBACK CollectFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(U16(lf->lfFaceName));
  return 1;
}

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

void RegisterPictureBoxClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = PictureBoxProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPictureBoxClass;
  if (!RegisterClassW(&wc)) throw Failure("无法注册窗口类 LorvanePictureBox");
  done = true;
}

// Renders a JPEG resource into a bitmap of the given pixel size.
HBITMAP LoadJpegResource(int resourceId, int& pictureWidth, int& pictureHeight, int targetWidth, int targetHeight,
                         bool measureOnly) {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(self, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) throw Failure("程序中缺少背景图片资源");
  const DWORD size = SizeofResource(self, res);
  const void* bytes = LockResource(LoadResource(self, res));
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!bytes || !copy) throw Failure("无法读取背景图片资源");
  memcpy(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    throw Failure("无法读取背景图片资源");
  }
  IPicture* picture = nullptr;
  const HRESULT hr =
      OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();
  if (FAILED(hr) || !picture) throw Failure("无法解码背景图片 (JPEG)");
  OLE_HANDLE handle = 0;
  BITMAP info{};
  picture->get_Handle(&handle);
  GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info);
  pictureWidth = info.bmWidth;
  pictureHeight = info.bmHeight;
  HBITMAP target = nullptr;
  if (!measureOnly) {
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    target = CreateCompatibleBitmap(screen, targetWidth, targetHeight);
    HGDIOBJ old = SelectObject(mem, target);
    // HIMETRIC runs upwards: start at the bottom with a negative height.
    picture->Render(mem, 0, 0, targetWidth, targetHeight, 0, hmHeight, hmWidth, -hmHeight, nullptr);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
  }
  picture->Release();
  return target;
}

}  // namespace

int Dpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Px(double twips) { return TwipsToPixels(twips, Dpi()); }

const std::wstring& FaceName() {
  static const std::wstring face = [] {
    std::vector<std::u16string> installed;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, CollectFamily, reinterpret_cast<LPARAM>(&installed), 0);
    ReleaseDC(nullptr, screen);
    return Wide(ChooseFace(kFaceCandidates, installed));
  }();
  return face;
}

HFONT Font(double points) {
  static std::vector<std::pair<double, HFONT>> made;
  for (const auto& [size, font] : made)
    if (size == points) return font;
  LOGFONTW lf{};
  lf.lfHeight = -PointsToPixels(points, Dpi());
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf.lfFaceName, FaceName().c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  made.emplace_back(points, font);
  return font;
}

Form::~Form() {
  if (hwnd_) DestroyWindow(hwnd_);
  for (auto& c : controls_)
    if (c->bitmap) DeleteObject(c->bitmap);
}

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
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      Control* c = ByWindow(reinterpret_cast<HWND>(lp));
      if (c && c->hasColor) SetTextColor(dc, c->color);
      if (msg == WM_CTLCOLORSTATIC) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_ACTIVATE:
      // As a dialog does: the control that had the focus when the window
      // lost activation (to a file chooser, a message box, another program)
      // gets it back, rather than the window itself; on the first activation
      // the first control in tab order gets it, so Space and Enter work at
      // once.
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
    case WM_NEXTDLGCTL:
      // Sent by IsDialogMessage for the arrow keys; only dialogs answer it
      // by themselves.
      SetFocus(lp ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd_, GetFocus(), wp != 0));
      return 0;
    default: return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

void Form::Paint(HDC dc, const RECT& area) {
  RECT client;
  GetClientRect(hwnd_, &client);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(mem, canvas);
  FillRect(mem, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(mem, TRANSPARENT);  // labels show what lies beneath them
  for (const Control* c : painted_) {
    if (!c->visible) continue;
    switch (c->kind) {
      case Kind::Image: {
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, c->bitmap);
        BITMAP bm{};
        GetObjectW(c->bitmap, sizeof bm, &bm);
        BitBlt(mem, Px(c->left), Px(c->top), bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
        break;
      }
      case Kind::Label: {
        HGDIOBJ old = SelectObject(mem, Font(c->points));
        SetTextColor(mem, c->color);
        RECT r = PaintedRect(*c);
        DrawTextW(mem, c->caption.c_str(), static_cast<int>(c->caption.size()), &r,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SelectObject(mem, old);
        break;
      }
      case Kind::Line: {
        HPEN pen = CreatePen(PS_SOLID, 1, c->color);
        HGDIOBJ old = SelectObject(mem, pen);
        MoveToEx(mem, Px(c->x1), Px(c->y1), nullptr);
        LineTo(mem, Px(c->x2), Px(c->y2));
        SetPixel(mem, Px(c->x2), Px(c->y2), c->color);  // LineTo leaves out the end point
        SelectObject(mem, old);
        DeleteObject(pen);
        break;
      }
      case Kind::Shape: {
        HPEN pen = CreatePen(PS_SOLID, 1, c->color);
        HGDIOBJ oldPen = SelectObject(mem, pen);
        HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(NULL_BRUSH));
        Rectangle(mem, Px(c->left), Px(c->top), Px(c->left + c->width), Px(c->top + c->height));
        SelectObject(mem, oldBrush);
        SelectObject(mem, oldPen);
        DeleteObject(pen);
        break;
      }
      default: break;
    }
  }
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, mem, area.left, area.top, SRCCOPY);
  SelectObject(mem, oldBitmap);
  DeleteObject(canvas);
  DeleteDC(mem);
}

Control& Form::Register(Kind kind, const wchar_t* name) {
  for (const auto& c : controls_)
    if (_wcsicmp(c->name.c_str(), name) == 0) throw Failure("控件名 " + WideToUtf8(name) + " 已在窗口中使用");
  controls_.push_back(std::make_unique<Control>());
  Control& c = *controls_.back();
  c.kind = kind;
  c.name = name;
  if (kind == Kind::Label || kind == Kind::Line || kind == Kind::Shape || kind == Kind::Image) painted_.push_back(&c);
  return c;
}

Control& Form::Find(const std::wstring& name) {
  for (const auto& c : controls_)
    if (_wcsicmp(c->name.c_str(), name.c_str()) == 0) return *c;
  throw Failure("窗口中没有控件 " + WideToUtf8(name));
}

Control* Form::ByWindow(HWND hwnd) {
  for (const auto& c : controls_)
    if (c->hwnd == hwnd) return c.get();
  return nullptr;
}

HWND Form::ChildParent(const Control* container) const { return container ? container->hwnd : hwnd_; }

Control& Form::AddButton(const wchar_t* name, int id, const wchar_t* text, float left, float top, float width,
                         float height, double points, DWORD style) {
  Control& c = Register(Kind::Button, name);
  c.left = left, c.top = top, c.width = width, c.height = height, c.points = points;
  c.hwnd = CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, Px(left), Px(top), Px(width),
                           Px(height), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(points)), FALSE);
  return c;
}

Control& Form::AddTextBox(const wchar_t* name, int id, const wchar_t* text, float left, float top, float width,
                          float height, double points) {
  Control& c = Register(Kind::TextBox, name);
  c.left = left, c.top = top, c.width = width, c.height = height, c.points = points;
  c.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                           Px(left), Px(top), Px(width), Px(height), hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(points)), FALSE);
  return c;
}

Control& Form::AddOption(const wchar_t* name, int id, const wchar_t* text, float left, float top, float width,
                         float height, double points) {
  // BS_RADIOBUTTON, not the auto kind: the form keeps its group itself, so
  // that the group does not depend on the controls' order among siblings.
  return AddButton(name, id, text, left, top, width, height, points, BS_RADIOBUTTON);
}

Control& Form::AddPictureBox(const wchar_t* name, float left, float top, float width, float height,
                             Control* container) {
  RegisterPictureBoxClass();
  Control& c = Register(Kind::PictureBox, name);
  c.left = left, c.top = top, c.width = width, c.height = height, c.container = container;
  // WS_EX_CONTROLPARENT: Tab walks into the controls it contains.
  c.hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kPictureBoxClass, L"", WS_CHILD | WS_CLIPCHILDREN, Px(left), Px(top),
                           Px(width), Px(height), ChildParent(container), nullptr, GetModuleHandleW(nullptr), nullptr);
  c.visible = false;
  return c;
}

Control& Form::AddLabel(const wchar_t* name, int id, const wchar_t* caption, float left, float top, float width,
                        float height, double points, COLORREF color, bool autoSize) {
  Control& c = Register(Kind::Label, name);
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.points = points, c.color = color, c.autoSize = autoSize;
  // Hidden: it only holds the caption for WM_GETTEXT; the form draws it.
  c.hwnd =
      CreateWindowExW(0, L"STATIC", caption, WS_CHILD | SS_LEFT | SS_NOPREFIX, Px(left), Px(top), Px(width), Px(height),
                      hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetCaption(c, caption);
  return c;
}

Control& Form::AddLine(const wchar_t* name, float x1, float y1, float x2, float y2) {
  Control& c = Register(Kind::Line, name);
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  c.color = GetSysColor(COLOR_WINDOWTEXT);
  return c;
}

Control& Form::AddShape(const wchar_t* name, float left, float top, float width, float height) {
  Control& c = Register(Kind::Shape, name);
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.color = GetSysColor(COLOR_WINDOWTEXT);
  c.visible = false;
  return c;
}

Control& Form::AddImage(const wchar_t* name, int resourceId, float left, float top) {
  Control& c = Register(Kind::Image, name);
  int w = 0, h = 0;
  LoadJpegResource(resourceId, w, h, 0, 0, true);
  // The picture's pixels at 15 twips each: a 96-DPI picture.
  c.left = left, c.top = top, c.width = static_cast<float>(w) * 15, c.height = static_cast<float>(h) * 15;
  c.bitmap = LoadJpegResource(resourceId, w, h, Px(c.width), Px(c.height), false);
  return c;
}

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

void Form::Invalidate(const Control& c) {
  if (c.kind == Kind::Label || c.kind == Kind::Line || c.kind == Kind::Shape || c.kind == Kind::Image) {
    RECT r = PaintedRect(c);
    InvalidateRect(hwnd_, &r, FALSE);
  }
}

void Form::SetCaption(Control& label, const std::wstring& caption) {
  Invalidate(label);
  label.caption = caption;
  SetWindowTextW(label.hwnd, caption.c_str());
  if (label.autoSize) {
    // Grows or shrinks to the right from its left edge.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Font(label.points));
    SIZE size{};
    GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    label.width = PixelsToTwips(size.cx, Dpi());
    label.height = PixelsToTwips(tm.tmHeight, Dpi());
  }
  Invalidate(label);
  if (hwnd_ && IsWindowVisible(hwnd_)) UpdateWindow(hwnd_);
}

std::wstring Form::Text(const Control& c) const {
  if (c.kind == Kind::Label) return c.caption;
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(c.hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(c.hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Form::SetText(Control& c, const std::wstring& text) {
  if (c.kind == Kind::Label)
    SetCaption(c, text);
  else
    SetWindowTextW(c.hwnd, text.c_str());
}

void Form::Move(Control& c, float left, float top, float width, float height) {
  Invalidate(c);
  c.left = left, c.top = top, c.width = width, c.height = height;
  if (c.kind == Kind::Label || c.kind == Kind::Shape || c.kind == Kind::Image)
    Invalidate(c);
  else if (c.hwnd)
    MoveWindow(c.hwnd, Px(left), Px(top), Px(width), Px(height), TRUE);
}

void Form::SetLineEnds(Control& line, float x1, float y1, float x2, float y2) {
  Invalidate(line);
  line.x1 = x1, line.y1 = y1, line.x2 = x2, line.y2 = y2;
  Invalidate(line);
}

void Form::SetColor(Control& c, COLORREF color) {
  c.color = color;
  c.hasColor = true;
  if (c.hwnd && c.kind != Kind::Label)
    InvalidateRect(c.hwnd, nullptr, TRUE);
  else
    Invalidate(c);
}

void Form::SetBorderStyle(Control& c, BorderStyle style) {
  if (!c.hwnd || c.kind == Kind::Label) return;
  LONG_PTR ex = GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE);
  ex = style == BorderStyle::None ? (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE)) : (ex | WS_EX_CLIENTEDGE);
  SetWindowLongPtrW(c.hwnd, GWL_EXSTYLE, ex);
  SetWindowPos(c.hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Form::SetContainer(Control& c, Control* container) {
  const bool drawn = c.kind == Kind::Label || c.kind == Kind::Line || c.kind == Kind::Shape || c.kind == Kind::Image;
  // The form draws these on itself, at positions in its own client area.
  if (drawn && container) throw Failure("控件 " + WideToUtf8(c.name) + " 只能放在窗口本身上");
  c.container = container;
  if (drawn || !c.hwnd) return;
  // Tab order is the order of sibling windows: a container that is the
  // control's sibling takes the control's place in it, so that the control
  // is reached from the same neighbours as before.
  if (container && GetParent(container->hwnd) == GetParent(c.hwnd))
    SetWindowPos(container->hwnd, c.hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetParent(c.hwnd, ChildParent(container));
}

void Form::SetVisible(Control& c, bool visible) {
  c.visible = visible;
  if (c.hwnd && c.kind != Kind::Label)
    ShowWindow(c.hwnd, visible ? SW_SHOWNA : SW_HIDE);
  else
    Invalidate(c);
}

void Form::BringToFront(Control& c) {
  auto it = std::find(painted_.begin(), painted_.end(), &c);
  if (it == painted_.end()) return;  // windowed controls have their own order
  painted_.erase(it);
  painted_.push_back(&c);
  Invalidate(c);
}

HMENU Form::AddSystemChoices(const std::wstring& title, const std::vector<std::wstring>& items, unsigned firstId) {
  // A window without a system menu keeps its look; the group then does nothing.
  HMENU system = GetSystemMenu(hwnd_, FALSE);
  if (!system) return nullptr;
  HMENU group = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) AppendMenuW(group, MF_STRING, ChoiceId(firstId, i), items[i].c_str());
  if (!systemChoices_) AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(group), title.c_str());
  ++systemChoices_;
  return group;
}

void Form::CheckChoice(HMENU group, unsigned firstId, size_t count, size_t index) {
  if (!group || !count) return;
  CheckMenuRadioItem(group, firstId, ChoiceId(firstId, count - 1), ChoiceId(firstId, index), MF_BYCOMMAND);
}

float Form::LeftTwips() const {
  RECT r;
  GetWindowRect(hwnd_, &r);
  return PixelsToTwips(r.left, Dpi());
}

float Form::OuterWidthTwips() const {
  RECT r;
  GetWindowRect(hwnd_, &r);
  return PixelsToTwips(r.right - r.left, Dpi());
}

void Form::MoveLeftTwips(float left) {
  RECT r;
  GetWindowRect(hwnd_, &r);
  SetWindowPos(hwnd_, nullptr, Px(left), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DispatchOne(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (auto* form = root ? static_cast<Form*>(GetPropW(root, kFormMark)) : nullptr) {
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

}  // namespace tk

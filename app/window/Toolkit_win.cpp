// A form's controls: made from their CreateArgs, found by name, and
// changed; and the form's own place on the screen and in the system menu.
#include "Toolkit_win.h"

#include <algorithm>

#include "Failure.h"
#include "TextWide.h"
#include "ToolkitJpeg_win.h"
#include "ToolkitPictureBox_win.h"

namespace lorvane::tk {

// DestroyWindow leads to WM_NCDESTROY, which clears hwnd_ and calls OnDestroyed. Inside this
// destructor that call reaches Form's own empty version, not a subclass's. Images' bitmaps are
// freed here, but fonts are not, since they come from the shared cache.
Form::~Form() {
  if (hwnd_) DestroyWindow(hwnd_);
  for (auto& c : controls_)
    if (c->bitmap) DeleteObject(c->bitmap);
}

// Names are unique regardless of case; a duplicate throws before anything is added. Controls are
// held by unique_ptr, so the references returned and the pointers in painted_ stay valid as
// controls_ grows.
Control& Form::Register(Kind kind, const std::wstring& name) {
  for (const auto& c : controls_)
    if (_wcsicmp(c->name.c_str(), name.c_str()) == 0) throw Failure("控件名 " + WideToUtf8(name) + " 已在窗口中使用");
  controls_.push_back(std::make_unique<Control>());
  Control& c = *controls_.back();
  c.kind = kind;
  c.name = name;
  if (IsDrawn(kind)) painted_.push_back(&c);
  return c;
}

// Matches names regardless of case, so "Go" finds a control named "GO". A missing name throws
// rather than returning null.
Control& Form::Find(const std::wstring& name) {
  for (const auto& c : controls_)
    if (_wcsicmp(c->name.c_str(), name.c_str()) == 0) return *c;
  throw Failure("窗口中没有控件 " + WideToUtf8(name));
}

// Null for a window that is not one of the form's controls; ColorChild then leaves the text colour
// alone.
Control* Form::ByWindow(HWND hwnd) {
  for (const auto& c : controls_)
    if (c->hwnd == hwnd) return c.get();
  return nullptr;
}

HWND Form::ChildParent(const Control* container) const { return container ? container->hwnd : hwnd_; }

// Bounds are converted from twips to pixels. For a child window the HMENU argument carries the
// control id that other processes find it by.
HWND Form::CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style, const std::wstring& text,
                       const Bounds& b, HWND parent, int id) const {
  return CreateWindowExW(exStyle, windowClass, text.c_str(), style, Px(b.left), Px(b.top), Px(b.width), Px(b.height),
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

namespace {
void Place(Control& c, const Bounds& b) { c.left = b.left, c.top = b.top, c.width = b.width, c.height = b.height; }
}  // namespace

// The new window's parent is always the form; SetContainer moves it into a picture box later. The
// font comes from the shared cache, and FALSE leaves redrawing to the control's next paint.
Control& Form::AddWindowed(Kind kind, const wchar_t* windowClass, DWORD exStyle, DWORD style,
                           const TextControlArgs& args) {
  Control& c = Register(kind, args.name);
  Place(c, args.bounds);
  c.points = args.points;
  c.hwnd = CreateChild(windowClass, exStyle, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, args.text, args.bounds, hwnd_,
                       args.id);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(args.points)), FALSE);
  return c;
}

Control& Form::AddButton(const ButtonCreateArgs& args) {
  return AddWindowed(Kind::Button, L"BUTTON", 0, args.style, args);
}

Control& Form::AddTextBox(const TextBoxCreateArgs& args) {
  return AddWindowed(Kind::TextBox, L"EDIT", WS_EX_CLIENTEDGE, ES_AUTOHSCROLL, args);
}

Control& Form::AddOption(const OptionCreateArgs& args) {
  // BS_RADIOBUTTON, not the auto kind: the form keeps its group itself, so
  // that the group does not depend on the controls' order among siblings.
  return AddWindowed(Kind::Option, L"BUTTON", 0, BS_RADIOBUTTON, args);
}

Control& Form::AddPictureBox(const PictureBoxCreateArgs& args) {
  // The class is registered before the name, so a registration failure throws without leaving a
  // half-made Control in the form.
  const wchar_t* windowClass = PictureBoxClass();
  Control& c = Register(Kind::PictureBox, args.name);
  Place(c, args.bounds);
  c.container = args.container;
  // WS_EX_CONTROLPARENT: Tab walks into the controls it contains.
  c.hwnd = CreateChild(windowClass, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, L"", args.bounds,
                       ChildParent(args.container), 0);
  // Created without WS_VISIBLE, so a picture box stays hidden until SetVisible shows it.
  c.visible = false;
  return c;
}

Control& Form::AddLabel(const LabelCreateArgs& args) {
  Control& c = Register(Kind::Label, args.name);
  Place(c, args.bounds);
  c.points = args.points, c.autoSize = args.autoSize;
  // A label with no colour given takes the system's button text colour, read once at creation.
  c.color = args.color ? *args.color : GetSysColor(COLOR_BTNTEXT);
  // Hidden: it only holds the caption for WM_GETTEXT; the form draws it.
  c.hwnd = CreateChild(L"STATIC", 0, WS_CHILD | SS_LEFT | SS_NOPREFIX, args.text, args.bounds, hwnd_, args.id);
  // Stores the caption, sizes an autoSize label to it, and invalidates its area.
  SetCaption(c, args.text);
  return c;
}

Control& Form::AddLine(const LineCreateArgs& args) {
  Control& c = Register(Kind::Line, args.name);
  // A line has no window and no bounds: only its end points place it, and PaintedRect derives its
  // area from them.
  c.x1 = args.x1, c.y1 = args.y1, c.x2 = args.x2, c.y2 = args.y2;
  c.color = GetSysColor(COLOR_WINDOWTEXT);
  return c;
}

Control& Form::AddShape(const ShapeCreateArgs& args) {
  Control& c = Register(Kind::Shape, args.name);
  Place(c, args.bounds);
  c.color = GetSysColor(COLOR_WINDOWTEXT);
  // A shape starts hidden until SetVisible shows it.
  c.visible = false;
  return c;
}

Control& Form::AddImage(const ImageCreateArgs& args) {
  Control& c = Register(Kind::Image, args.name);
  const SIZE picture = JpegResourceSize(args.resourceId);
  // The picture's pixels at 15 twips each: a 96-DPI picture.
  Place(c, {args.left, args.top, static_cast<float>(picture.cx) * 15, static_cast<float>(picture.cy) * 15});
  c.bitmap = RenderJpegResource(args.resourceId, Px(c.width), Px(c.height));
  return c;
}

void Form::SetCaption(Control& label, const std::wstring& caption) {
  // The old extent is invalidated before the caption changes, so a longer previous caption is
  // cleared when the label shrinks.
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
    // Width comes from the text extent and height from the font's full height, both converted to
    // twips. For example, 60 pixels at 96 DPI is 900 twips.
    label.width = PixelsToTwips(size.cx, Dpi());
    label.height = PixelsToTwips(tm.tmHeight, Dpi());
  }
  Invalidate(label);
  // Paints at once, because a caller may not return to the message loop soon.
  if (hwnd_ && IsWindowVisible(hwnd_)) UpdateWindow(hwnd_);
}

std::wstring Form::Text(const Control& c) const {
  if (c.kind == Kind::Label) return c.caption;
  // One extra element leaves room for the terminator. The string is then cut to the count actually
  // copied, which can be smaller than the reported length.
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
  // The old place is invalidated before Place overwrites it. Windowed controls move within their
  // parent window instead, measured from that parent's client origin.
  Invalidate(c);
  Place(c, {left, top, width, height});
  if (IsDrawn(c.kind))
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
  // hasColor is set for every kind, but only ColorChild reads it. For a windowed control, an
  // erasing invalidation makes it repaint and ask its parent for colours again.
  c.hasColor = true;
  if (IsDrawn(c.kind))
    Invalidate(c);
  else if (c.hwnd)
    InvalidateRect(c.hwnd, nullptr, TRUE);
}

void Form::SetBorderStyle(Control& c, BorderStyle style) {
  if (!c.hwnd || IsDrawn(c.kind)) return;
  LONG_PTR ex = GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE);
  ex = style == BorderStyle::None ? (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE)) : (ex | WS_EX_CLIENTEDGE);
  SetWindowLongPtrW(c.hwnd, GWL_EXSTYLE, ex);
  // The frame is recomputed only after SWP_FRAMECHANGED, so the border appears or disappears at
  // once. Drawn controls and controls with no window are left unchanged.
  SetWindowPos(c.hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Form::SetContainer(Control& c, Control* container) {
  // The form draws these on itself, at positions in its own client area.
  if (IsDrawn(c.kind) && container) throw Failure("控件 " + WideToUtf8(c.name) + " 只能放在窗口本身上");
  // Recorded even for a control without a window.
  c.container = container;
  if (IsDrawn(c.kind) || !c.hwnd) return;
  // Tab order is the order of sibling windows: a container that is the
  // control's sibling takes the control's place in it, so that the control
  // is reached from the same neighbours as before.
  if (container && GetParent(container->hwnd) == GetParent(c.hwnd))
    SetWindowPos(container->hwnd, c.hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // SetParent keeps the window's offset, which is now measured from the new parent's client area;
  // left and top in twips are not recalculated.
  SetParent(c.hwnd, ChildParent(container));
}

void Form::SetVisible(Control& c, bool visible) {
  c.visible = visible;
  if (IsDrawn(c.kind))
    Invalidate(c);
  else if (c.hwnd)
    ShowWindow(c.hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void Form::BringToFront(Control& c) {
  auto it = std::find(painted_.begin(), painted_.end(), &c);
  // Moving the control to the end of painted_ makes Paint draw it last, on top of the other drawn
  // controls.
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
  // Item ids step by 16 from firstId. For example, firstId 0x100 with three items gives 0x100,
  // 0x110 and 0x120.
  for (size_t i = 0; i < items.size(); ++i) AppendMenuW(group, MF_STRING, ChoiceId(firstId, i), items[i].c_str());
  // systemChoices_ counts the groups, so only the first group is preceded by a separator.
  if (!systemChoices_) AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(group), title.c_str());
  ++systemChoices_;
  return group;
}

void Form::CheckChoice(HMENU group, unsigned firstId, size_t count, size_t index) {
  // Without this check, a zero count would make count - 1 wrap around.
  if (!group || !count) return;
  // For example, count 3 from 0x100 gives the range 0x100 to 0x120, and index 1 marks 0x110.
  CheckMenuRadioItem(group, firstId, ChoiceId(firstId, count - 1), ChoiceId(firstId, index), MF_BYCOMMAND);
}

float Form::LeftTwips() const {
  RECT r;
  GetWindowRect(hwnd_, &r);
  // Screen pixels to twips. For example, a left edge of 100 pixels at 96 DPI is 1500 twips.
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
  // The top edge is kept in pixels, and SWP_NOSIZE keeps the size.
  SetWindowPos(hwnd_, nullptr, Px(left), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOnScreen(bool activate) {
  RECT r;
  GetWindowRect(hwnd_, &r);
  // Uses the outer window size and the primary screen's size. For example, an 800-pixel window on
  // a 1920-pixel screen starts at 560.
  SetWindowPos(hwnd_, nullptr, CenteredStart(GetSystemMetrics(SM_CXSCREEN), r.right - r.left),
               CenteredStart(GetSystemMetrics(SM_CYSCREEN), r.bottom - r.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
}

}  // namespace lorvane::tk

// The Win32 half of the window-toolkit layer: forms made of named controls,
// laid out in twips. Text boxes, buttons, option buttons and picture boxes
// are real child windows; labels, lines, shapes and the image are drawn by
// their form, bottom to top in the form's painting order (the image first,
// a control brought to the front last). Every label also owns a hidden
// Static child window that holds its caption under the label's control id,
// so another process reads it with WM_GETTEXT like any control's text.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Toolkit.h"

namespace lorvane::tk {

// The screen's real DPI (LOGPIXELSX), read once; the program is DPI-aware.
int Dpi();
// Twips to pixels at that DPI.
int Px(double twips);
// The face all windows use: 微软雅黑 or the first substitute installed.
const std::wstring& FaceName();
// A font of that face at `points`, GB2312 character set, weight 400; made
// once per size and kept for the program's life.
HFONT Font(double points);

enum class BorderStyle { None, FixedSingle };

struct Control {
  Kind kind;
  std::wstring name;
  HWND hwnd = nullptr;                             // the window, or a label's hidden caption holder
  float left = 0, top = 0, width = 0, height = 0;  // twips in its container
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // a line's end points
  COLORREF color = 0;                              // text, line or border colour
  bool hasColor = false;                           // text boxes: use `color` for the text
  bool visible = true;
  bool autoSize = false;
  double points = 9;
  std::wstring caption;          // labels
  HBITMAP bitmap = nullptr;      // the image, rendered at the form's DPI
  Control* container = nullptr;  // null: the form itself
};

// Twips in the control's container.
struct Bounds {
  float left = 0, top = 0, width = 0, height = 0;
};

// What a control is made from: set the fields that differ from the
// defaults, then hand it to the form's Add call. Every name is unique in its
// form, whatever the case; `id` is the control id other processes find it by.
struct TextControlArgs {
  std::wstring name;
  int id = 0;
  std::wstring text;  // a label's caption
  Bounds bounds;
  double points = 9;  // the font's size
};
struct ButtonCreateArgs : TextControlArgs {
  DWORD style = BS_PUSHBUTTON;  // added to WS_CHILD | WS_VISIBLE | WS_TABSTOP
};
struct OptionCreateArgs : TextControlArgs {};
struct TextBoxCreateArgs : TextControlArgs {};
struct LabelCreateArgs : TextControlArgs {
  std::optional<COLORREF> color;  // none: the system's button text colour
  bool autoSize = false;          // sized to its caption, growing to the right
};
struct PictureBoxCreateArgs {
  std::wstring name;
  Bounds bounds;
  Control* container = nullptr;  // null: the form
};
struct LineCreateArgs {
  std::wstring name;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct ShapeCreateArgs {
  std::wstring name;
  Bounds bounds;
};
struct ImageCreateArgs {
  std::wstring name;
  int resourceId = 0;  // a JPEG (RCDATA), sized to its picture at 15 twips a pixel
  float left = 0, top = 0;
};

class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  HWND Hwnd() const { return hwnd_; }
  bool Loaded() const { return hwnd_ != nullptr; }

  // Windowed controls, created in tab order (the order of the calls).
  Control& AddButton(const ButtonCreateArgs& args);
  Control& AddTextBox(const TextBoxCreateArgs& args);
  Control& AddOption(const OptionCreateArgs& args);
  Control& AddPictureBox(const PictureBoxCreateArgs& args);
  // Controls drawn by the form, each on top of those added before it.
  Control& AddLabel(const LabelCreateArgs& args);
  Control& AddLine(const LineCreateArgs& args);
  Control& AddShape(const ShapeCreateArgs& args);
  Control& AddImage(const ImageCreateArgs& args);

  // The control of that name; a Failure when there is none.
  Control& Find(const std::wstring& name);

  // Labels resize to their new text and show it at once (the run sets the
  // status line while it keeps the message loop waiting).
  void SetCaption(Control& label, const std::wstring& caption);
  std::wstring Text(const Control& c) const;
  void SetText(Control& c, const std::wstring& text);
  void Move(Control& c, float left, float top, float width, float height);
  void SetLineEnds(Control& line, float x1, float y1, float x2, float y2);
  void SetColor(Control& c, COLORREF color);
  void SetBorderStyle(Control& c, BorderStyle style);
  // Windowed controls only go into a picture box (null: the form); a
  // control moved into a sibling keeps its place in the tab order.
  void SetContainer(Control& c, Control* container);
  void SetVisible(Control& c, bool visible);
  // To the top of the form's drawn controls; windowed controls stay above.
  void BringToFront(Control& c);

  // A group of choices in the window's system menu: a submenu titled
  // `title` after the system's own items (and a separator before the first
  // group), its items taking the WM_SYSCOMMAND ids ChoiceId(firstId, i).
  // Returns the submenu, for CheckChoice.
  HMENU AddSystemChoices(const std::wstring& title, const std::vector<std::wstring>& items, unsigned firstId);
  // Marks item `index` of such a group as chosen, with the round mark, and
  // clears the others.
  static void CheckChoice(HMENU group, unsigned firstId, size_t count, size_t index);

  // The window's left edge and outer width in twips; moving the left edge
  // leaves top, width and height alone.
  float LeftTwips() const;
  float OuterWidthTwips() const;
  void MoveLeftTwips(float left);
  // Centred on the screen, its size kept; without `activate` the active
  // window stays active.
  void CenterOnScreen(bool activate);

 protected:
  // Makes the hidden top-level window with a client area of the given size
  // in twips; `owner` may be null.
  void CreateForm(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, float clientWidth,
                  float clientHeight, HICON icon, HWND owner);
  // The form's own messages; the default draws, colours and destroys.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  // Called once the window is gone (system close or destruction).
  virtual void OnDestroyed() {}
  // A key pressed in one of the form's controls, offered to the form before
  // the dialog keys move between its controls; true when the form took it.
  virtual bool PreviewKey(HWND /*control*/, WPARAM /*key*/) { return false; }

  HWND hwnd_ = nullptr;

 private:
  // Marks a form's window, so that the message loop finds the form.
  static constexpr wchar_t kFormMark[] = L"LorvaneForm";

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT ColorChild(UINT msg, HDC dc, HWND child);
  LRESULT Activate(UINT msg, WPARAM wp, LPARAM lp);
  Control& Register(Kind kind, const std::wstring& name);
  // A visible child window in tab order, in the args' font.
  Control& AddWindowed(Kind kind, const wchar_t* windowClass, DWORD exStyle, DWORD style, const TextControlArgs& args);
  HWND CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style, const std::wstring& text,
                   const Bounds& bounds, HWND parent, int id) const;
  HWND ChildParent(const Control* container) const;
  RECT PaintedRect(const Control& c) const;
  void Invalidate(const Control& c);
  void Paint(HDC dc, const RECT& area);
  Control* ByWindow(HWND hwnd);

  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> painted_;  // drawing order, bottom first
  HWND lastFocus_ = nullptr;       // given the focus back on activation
  int systemChoices_ = 0;          // groups added to the system menu

  friend void DispatchOne(MSG& msg);
};

// Hands one message to its window; a key goes to its form's PreviewKey,
// then a form's dialog keys (Tab, arrows, Enter) move between its controls.
void DispatchOne(MSG& msg);
// Handle every window message waiting for this thread, then return.
void HandlePendingMessages();
// Runs the program's message loop until the process ends.
[[noreturn]] void RunMessageLoop();
// A failure that no handler caught: reported in a message box titled with
// the program's name, then the process ends with exit code 1.
[[noreturn]] void ReportAndEnd(const std::string& utf8Description);

}  // namespace lorvane::tk

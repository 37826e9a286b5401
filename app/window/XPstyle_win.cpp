/*
 * Creates one companion control for each styled target on the given form, named by the XPstyle.h
 * rules and placed with its geometry; the target itself changes only in colour, border, container
 * or position.
 */
#include "XPstyle_win.h"

#include <string>

#include "TextWide.h"
#include "XPstyle.h"

namespace lorvane {
namespace {

COLORREF Color(xpstyle::Rgb c) { return RGB(c.r, c.g, c.b); }
xpstyle::Rect Bounds(const tk::Control& c) { return {c.left, c.top, c.width, c.height}; }

}  // namespace

void StyleLine(tk::Form& mainfrm, tk::Control& line) {
  tk::LineCreateArgs args;
  args.name = Wide(xpstyle::LightLineName(U16(line.name)));
  tk::Control& light = mainfrm.AddLine(args);
  mainfrm.SetColor(line, Color(xpstyle::kLineColor));
  // For a line from (100, 500) to (4000, 500), the copy runs from (105, 510) to (4005, 510).
  const xpstyle::LineEnds ends = xpstyle::LightCopy({line.x1, line.y1, line.x2, line.y2});
  mainfrm.SetLineEnds(light, ends.x1, ends.y1, ends.x2, ends.y2);
  mainfrm.SetColor(light, Color(xpstyle::kLightLineColor));
  mainfrm.BringToFront(light);
  mainfrm.SetVisible(light, true);
}

void StyleTextBox(tk::Form& window, tk::Control& textBox) {
  window.SetBorderStyle(textBox, tk::BorderStyle::None);
  tk::ShapeCreateArgs args;
  args.name = Wide(xpstyle::FrameName(U16(textBox.name)));
  tk::Control& frame = window.AddShape(args);
  // The frame joins the text box's container before the move, so FrameAround's twips use the same
  // coordinates as the text box's own bounds.
  window.SetContainer(frame, textBox.container);
  const xpstyle::Rect r = xpstyle::FrameAround(Bounds(textBox));
  window.Move(frame, r.left, r.top, r.width, r.height);
  window.SetColor(frame, Color(xpstyle::kFrameColor));
  // Above the background picture and the labels; the text box, a window of
  // its own, stays above every drawn control.
  window.BringToFront(frame);
  window.SetVisible(frame, true);
}

void StyleButton(tk::Form& window, tk::Control& button) {
  // Taken before anything moves: a 1200 by 400 button at (600, 300) gives a 1160 by 360 box at
  // (600, 300), with the button at (-20, -20) inside it.
  const xpstyle::ClipLayout layout = xpstyle::ClipButton(Bounds(button));
  tk::PictureBoxCreateArgs args;
  args.name = Wide(xpstyle::ClipBoxName(U16(button.name)));
  args.container = button.container;
  tk::Control& box = window.AddPictureBox(args);
  window.SetBorderStyle(box, tk::BorderStyle::None);
  window.Move(box, layout.box.left, layout.box.top, layout.box.width, layout.box.height);
  window.SetVisible(box, true);
  window.SetContainer(button, &box);
  window.Move(button, layout.buttonInBox.left, layout.buttonInBox.top, layout.buttonInBox.width,
              layout.buttonInBox.height);
}

}  // namespace lorvane

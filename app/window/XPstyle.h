// The flat look's geometry and colours, in plain code: where each companion
// goes relative to its target, in the target container's twips. The Win32
// routines (XPstyle_win.h) create and place the companions from these.
#pragma once

#include <cstdint>
#include <string>

namespace lorvane::xpstyle {

// Red, green, blue, 0 to 255 each.
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kFrameColor{159, 175, 187};      // StyleTextBox's outline
constexpr Rgb kLineColor{187, 193, 200};       // StyleLine's target line
constexpr Rgb kLightLineColor{244, 248, 252};  // StyleLine's light copy

// Left, top, width, height; single precision, as the toolkit keeps them.
struct Rect {
  float left, top, width, height;
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

struct LineEnds {
  float x1, y1, x2, y2;
  bool operator==(const LineEnds& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

// The outline around a text box: 30 twips outside it on every side.
Rect FrameAround(const Rect& textBox);

// The light copy of a line: 5 twips to the right and 10 down, which with
// the target reads as an etched groove.
LineEnds LightCopy(const LineEnds& line);

// A button's clipping box and the button's place inside it: the box takes
// the button's place, 40 twips smaller; the button sits at (-20, -20) in
// it with its own size, so the box cuts its outermost 20 twips away.
struct ClipLayout {
  Rect box;
  Rect buttonInBox;
};
ClipLayout ClipButton(const Rect& button);

// Companion names: the target's name followed by "line", "Line" or "PIC".
std::u16string FrameName(const std::u16string& textBox);
std::u16string LightLineName(const std::u16string& line);
std::u16string ClipBoxName(const std::u16string& button);

}  // namespace lorvane::xpstyle

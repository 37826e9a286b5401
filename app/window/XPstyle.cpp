/*
 * Maps a target's bounds or line ends to its companion's geometry with fixed twip offsets, and
 * names each companion by adding a suffix to its target's name; plain functions with no shared
 * state.
 */
#include "XPstyle.h"

namespace lorvane::xpstyle {

Rect FrameAround(const Rect& b) { return {b.left - 30, b.top - 30, b.width + 60, b.height + 60}; }

LineEnds LightCopy(const LineEnds& l) { return {l.x1 + 5, l.y1 + 10, l.x2 + 5, l.y2 + 10}; }

ClipLayout ClipButton(const Rect& b) {
  return {{b.left, b.top, b.width - 40, b.height - 40}, {-20, -20, b.width, b.height}};
}

std::u16string FrameName(const std::u16string& textBox) { return textBox + u"line"; }
std::u16string LightLineName(const std::u16string& line) { return line + u"Line"; }
std::u16string ClipBoxName(const std::u16string& button) { return button + u"PIC"; }

}  // namespace lorvane::xpstyle

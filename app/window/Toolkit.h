// The portable half of the window-toolkit layer: unit conversions, the kinds
// of control, centring, the choice of a substitute face, the system menu's
// choice ids and the cheap between-words input check. The Win32 half
// (Toolkit_win.h) builds on these; they are tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvane::tk {

constexpr int kTwipsPerInch = 1440;

// The kinds of control. Text boxes, buttons, option buttons and picture
// boxes are child windows; the others are drawn by their form.
enum class Kind { Label, Line, Shape, Image, TextBox, Button, Option, PictureBox };
constexpr bool IsDrawn(Kind kind) {
  return kind == Kind::Label || kind == Kind::Line || kind == Kind::Shape || kind == Kind::Image;
}

// Where a window of `size` pixels starts so that it is centred on a screen of
// `screen` pixels (negative when it is the larger).
constexpr int CenteredStart(int screen, int size) { return (screen - size) / 2; }

// Twips to device pixels at `dpi` dots per inch, rounded to the nearest
// pixel (15 twips a pixel at 96 DPI).
int TwipsToPixels(double twips, int dpi);
// Device pixels back to twips, as the toolkit reports geometry.
float PixelsToTwips(int pixels, int dpi);
// A font's character height in pixels for `points` at `dpi` (7.5 pt allowed).
int PointsToPixels(double points, int dpi);

// The face every window asks for, and the substitutes tried in order when it
// is not installed; see ChooseFace.
extern const std::vector<std::u16string> kFaceCandidates;

// The first candidate that `installed` holds (exact name, as the system
// enumerates families); when none is there, the first candidate, left to the
// system's own font mapping.
std::u16string ChooseFace(const std::vector<std::u16string>& candidates, const std::vector<std::u16string>& installed);

// The system menu's own items: the system keeps the low four bits of a
// WM_SYSCOMMAND id for itself and reserves the ids from 0xF000, so a group
// of choices takes the ids firstId, firstId + 16, ... below that.
constexpr unsigned kSystemCommandStep = 16;
inline unsigned ChoiceId(unsigned firstId, size_t index) {
  return firstId + static_cast<unsigned>(index) * kSystemCommandStep;
}
// Which of `count` choices from firstId a WM_SYSCOMMAND wParam names; -1 for
// none of them.
int ChoiceIndex(uintptr_t command, unsigned firstId, size_t count);

// Between words the run asks whether input is waiting. The system's query
// costs tens of microseconds under Wine, the tick count about a nanosecond,
// so the query is made at most once per `intervalMs` of tick count: a click
// or a move then waits at most that long before it is handled, far below
// what a user notices, and a long run spends almost nothing on the check.
class InputCheckThrottle {
 public:
  explicit InputCheckThrottle(uint32_t intervalMs) : intervalMs_(intervalMs) {}
  // True when the query is due at tick count `now` (milliseconds, wrapping
  // at 2^32); the caller then makes it.
  bool Due(uint32_t now);

 private:
  uint32_t intervalMs_;
  uint32_t last_ = 0;
  bool started_ = false;
};

}  // namespace lorvane::tk

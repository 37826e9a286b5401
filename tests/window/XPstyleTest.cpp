// The flat look's geometry and colours: where each companion goes relative
// to its target, and what it is called.
#include <gtest/gtest.h>

#include "XPstyle.h"

using xpstyle::LineEnds;
using xpstyle::Rect;

namespace {
std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}
}  // namespace

// The outline runs 30 twips outside the box on every side: 60 wider and
// taller, centred on it.
TEST(XPstyleGeometry, FrameIsSixtyTwipsLargerAndCentred) {
  struct {
    const char* what;
    Rect box, frame;
  } const cases[] = {
      {"TextInPath", {600, 4080, 6495, 375}, {570, 4050, 6555, 435}},
      {"TextOutPath", {600, 5040, 6495, 375}, {570, 5010, 6555, 435}},
      {"Texthif", {480, 2400, 1215, 270}, {450, 2370, 1275, 330}},
      {"at the origin", {0, 0, 0, 0}, {-30, -30, 60, 60}},
      {"fractional twips", {12.5f, 7.25f, 100.5f, 0.75f}, {-17.5f, -22.75f, 160.5f, 60.75f}},
  };
  for (const auto& c : cases) {
    const Rect frame = xpstyle::FrameAround(c.box);
    EXPECT_EQ(frame, c.frame) << c.what << ": " << Show(frame);
    EXPECT_FLOAT_EQ(frame.left + frame.width / 2, c.box.left + c.box.width / 2) << c.what;
    EXPECT_FLOAT_EQ(frame.top + frame.height / 2, c.box.top + c.box.height / 2) << c.what;
  }
}

// The light copy: every end point 5 to the right and 10 down, in any
// direction the line runs.
TEST(XPstyleGeometry, LightCopyRunsFiveRightAndTenDown) {
  struct {
    const char* what;
    LineEnds line, copy;
  } const cases[] = {
      {"Line2", {240, 3600, 9480, 3600}, {245, 3610, 9485, 3610}},
      {"Line1", {240, 5640, 9480, 5640}, {245, 5650, 9485, 5650}},
      {"vertical", {100, 0, 100, 500}, {105, 10, 105, 510}},
      {"right to left, upwards", {900, 800, 100, 200}, {905, 810, 105, 210}},
  };
  for (const auto& c : cases) EXPECT_EQ(xpstyle::LightCopy(c.line), c.copy) << c.what;
}

// The box takes the button's place, 40 twips smaller; the button, its size
// kept, sits at (-20, -20) inside it, so 20 twips of it are cut on each side.
TEST(XPstyleGeometry, ButtonSitsAtMinusTwentyInABoxFortyTwipsSmaller) {
  struct {
    const char* what;
    Rect button, box, inBox;
  } const cases[] = {
      {"BrowseOpen", {7560, 4080, 1455, 425}, {7560, 4080, 1415, 385}, {-20, -20, 1455, 425}},
      {"BrowseSave", {7560, 5040, 1455, 425}, {7560, 5040, 1415, 385}, {-20, -20, 1455, 425}},
      {"CommOK", {240, 3000, 1575, 375}, {240, 3000, 1535, 335}, {-20, -20, 1575, 375}},
  };
  for (const auto& c : cases) {
    const xpstyle::ClipLayout layout = xpstyle::ClipButton(c.button);
    EXPECT_EQ(layout.box, c.box) << c.what << ": " << Show(layout.box);
    EXPECT_EQ(layout.buttonInBox, c.inBox) << c.what << ": " << Show(layout.buttonInBox);
    // What shows of the button: its face, 20 twips in from each edge.
    EXPECT_FLOAT_EQ(layout.box.left - layout.buttonInBox.left, c.button.left + 20) << c.what;
    EXPECT_FLOAT_EQ(layout.buttonInBox.left + layout.buttonInBox.width - layout.box.width, 20) << c.what;
    EXPECT_FLOAT_EQ(layout.buttonInBox.top + layout.buttonInBox.height - layout.box.height, 20) << c.what;
  }
}

TEST(XPstyleLook, ColoursAndCompanionNames) {
  EXPECT_EQ(xpstyle::kFrameColor, (xpstyle::Rgb{159, 175, 187}));
  EXPECT_EQ(xpstyle::kLineColor, (xpstyle::Rgb{187, 193, 200}));
  EXPECT_EQ(xpstyle::kLightLineColor, (xpstyle::Rgb{244, 248, 252}));

  EXPECT_EQ(xpstyle::FrameName(u"TextInPath"), u"TextInPathline");
  EXPECT_EQ(xpstyle::FrameName(u"Texthif"), u"Texthifline");
  EXPECT_EQ(xpstyle::LightLineName(u"Line1"), u"Line1Line");
  EXPECT_EQ(xpstyle::LightLineName(u"Line2"), u"Line2Line");
  EXPECT_EQ(xpstyle::ClipBoxName(u"BrowseOpen"), u"BrowseOpenPIC");
  EXPECT_EQ(xpstyle::ClipBoxName(u"CommOK"), u"CommOKPIC");
}

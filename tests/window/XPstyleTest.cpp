// The flat look's geometry and colours: where each companion goes relative
// to its target, and what it is called.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "XPstyle.h"

using namespace lorvane;
using xpstyle::LineEnds;
using xpstyle::Rect;

namespace {

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

// Each case names its target, which names the test.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.what;
}

struct FrameCase {
  const char* what;
  Rect box, frame;
};

class FrameAround : public testing::TestWithParam<FrameCase> {};

// The outline runs 30 twips outside the box on every side: 60 wider and
// taller, centred on it.
TEST_P(FrameAround, IsSixtyTwipsLargerAndCentred) {
  const FrameCase& c = GetParam();
  const Rect frame = xpstyle::FrameAround(c.box);
  EXPECT_EQ(frame, c.frame) << Show(frame);
  EXPECT_FLOAT_EQ(frame.left + frame.width / 2, c.box.left + c.box.width / 2);
  EXPECT_FLOAT_EQ(frame.top + frame.height / 2, c.box.top + c.box.height / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FrameAround,
    testing::Values(FrameCase{"TextInPath", {600, 4080, 6495, 375}, {570, 4050, 6555, 435}},
                    FrameCase{"TextOutPath", {600, 5040, 6495, 375}, {570, 5010, 6555, 435}},
                    FrameCase{"Texthif", {480, 2400, 1215, 270}, {450, 2370, 1275, 330}},
                    FrameCase{"AtTheOrigin", {0, 0, 0, 0}, {-30, -30, 60, 60}},
                    FrameCase{"FractionalTwips", {12.5f, 7.25f, 100.5f, 0.75f}, {-17.5f, -22.75f, 160.5f, 60.75f}}),
    CaseName<FrameCase>);

struct LightCase {
  const char* what;
  LineEnds line, copy;
};

class LightCopy : public testing::TestWithParam<LightCase> {};

// Every end point 5 to the right and 10 down, in any direction the line runs.
TEST_P(LightCopy, RunsFiveRightAndTenDown) { EXPECT_EQ(xpstyle::LightCopy(GetParam().line), GetParam().copy); }

INSTANTIATE_TEST_SUITE_P(Lines, LightCopy,
                         testing::Values(LightCase{"Line2", {240, 3600, 9480, 3600}, {245, 3610, 9485, 3610}},
                                         LightCase{"Line1", {240, 5640, 9480, 5640}, {245, 5650, 9485, 5650}},
                                         LightCase{"Vertical", {100, 0, 100, 500}, {105, 10, 105, 510}},
                                         LightCase{"RightToLeftUpwards", {900, 800, 100, 200}, {905, 810, 105, 210}}),
                         CaseName<LightCase>);

struct ClipCase {
  const char* what;
  Rect button, box, inBox;
};

class ClipButton : public testing::TestWithParam<ClipCase> {};

// The box takes the button's place, 40 twips smaller; the button, its size
// kept, sits at (-20, -20) inside it, so 20 twips of it are cut on each side.
TEST_P(ClipButton, SitsAtMinusTwentyInABoxFortyTwipsSmaller) {
  const ClipCase& c = GetParam();
  const xpstyle::ClipLayout layout = xpstyle::ClipButton(c.button);
  EXPECT_EQ(layout.box, c.box) << Show(layout.box);
  EXPECT_EQ(layout.buttonInBox, c.inBox) << Show(layout.buttonInBox);
  // What shows of the button: its face, 20 twips in from each edge.
  EXPECT_FLOAT_EQ(layout.box.left - layout.buttonInBox.left, c.button.left + 20);
  EXPECT_FLOAT_EQ(layout.buttonInBox.left + layout.buttonInBox.width - layout.box.width, 20);
  EXPECT_FLOAT_EQ(layout.buttonInBox.top + layout.buttonInBox.height - layout.box.height, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClipButton,
    testing::Values(ClipCase{"BrowseOpen", {7560, 4080, 1455, 425}, {7560, 4080, 1415, 385}, {-20, -20, 1455, 425}},
                    ClipCase{"BrowseSave", {7560, 5040, 1455, 425}, {7560, 5040, 1415, 385}, {-20, -20, 1455, 425}},
                    ClipCase{"CommOK", {240, 3000, 1575, 375}, {240, 3000, 1535, 335}, {-20, -20, 1575, 375}}),
    CaseName<ClipCase>);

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

}  // namespace

// The toolkit's portable half: twips, the kinds of control, centring, the
// face substitute, the system menu's choice ids and the throttled input
// check.
#include <gtest/gtest.h>

#include <ostream>

#include "Toolkit.h"

using namespace lorvane;

namespace {

struct TwipsCase {
  double twips;
  int dpi;
  int pixels;
};
std::ostream& operator<<(std::ostream& os, const TwipsCase& c) { return os << c.twips << " @ " << c.dpi; }

class TwipsToPixels : public testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixels, RoundsToTheNearestPixelAtTheRealDpi) {
  EXPECT_EQ(tk::TwipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Twips, TwipsToPixels,
                         testing::Values(TwipsCase{9645, 96, 643}, TwipsCase{6420, 96, 428}, TwipsCase{15, 96, 1},
                                         TwipsCase{7, 96, 0}, TwipsCase{8, 96, 1}, TwipsCase{9645, 120, 804},
                                         TwipsCase{9645, 144, 965}, TwipsCase{2085, 192, 278}, TwipsCase{0, 96, 0},
                                         TwipsCase{-20, 96, -1}));

TEST(Twips, PixelsBackToTwipsAndPointsToPixels) {
  EXPECT_FLOAT_EQ(tk::PixelsToTwips(643, 96), 9645.0f);
  EXPECT_FLOAT_EQ(tk::PixelsToTwips(5, 120), 60.0f);
  EXPECT_EQ(tk::PointsToPixels(9, 96), 12);
  EXPECT_EQ(tk::PointsToPixels(12, 96), 16);
  EXPECT_EQ(tk::PointsToPixels(7.5, 96), 10);
  EXPECT_EQ(tk::PointsToPixels(9, 144), 18);
}

// Labels, lines, shapes and the image are drawn by the form; the rest are
// windows of their own, which the form must never paint over or invalidate.
struct KindCase {
  tk::Kind kind;
  bool drawn;
};
std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << static_cast<int>(c.kind); }

class IsDrawn : public testing::TestWithParam<KindCase> {};

TEST_P(IsDrawn, OnlyTheKindsTheFormPaints) { EXPECT_EQ(tk::IsDrawn(GetParam().kind), GetParam().drawn); }

INSTANTIATE_TEST_SUITE_P(Kinds, IsDrawn,
                         testing::Values(KindCase{tk::Kind::Label, true}, KindCase{tk::Kind::Line, true},
                                         KindCase{tk::Kind::Shape, true}, KindCase{tk::Kind::Image, true},
                                         KindCase{tk::Kind::TextBox, false}, KindCase{tk::Kind::Button, false},
                                         KindCase{tk::Kind::Option, false}, KindCase{tk::Kind::PictureBox, false}));

struct CenterCase {
  int screen, size, start;
};
std::ostream& operator<<(std::ostream& os, const CenterCase& c) { return os << c.size << " on " << c.screen; }

class CenteredStart : public testing::TestWithParam<CenterCase> {};

TEST_P(CenteredStart, LeavesEqualMarginsRoundedTowardZero) {
  EXPECT_EQ(tk::CenteredStart(GetParam().screen, GetParam().size), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Screens, CenteredStart,
                         testing::Values(CenterCase{1024, 649, 187}, CenterCase{768, 459, 154}, CenterCase{800, 800, 0},
                                         CenterCase{801, 100, 350},    // an odd margin: the pixel goes right
                                         CenterCase{640, 1001, -180},  // larger than the screen
                                         CenterCase{0, 0, 0}));

struct FaceCase {
  std::vector<std::u16string> installed;
  std::u16string chosen;
};
std::ostream& operator<<(std::ostream& os, const FaceCase& c) { return os << c.installed.size() << " installed"; }

class ChooseFace : public testing::TestWithParam<FaceCase> {};

TEST_P(ChooseFace, FirstInstalledCandidateElseTheDesignedFace) {
  EXPECT_EQ(tk::ChooseFace(tk::kFaceCandidates, GetParam().installed), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Installed, ChooseFace,
                         testing::Values(FaceCase{{u"Tahoma", u"微软雅黑", u"SimSun"}, u"微软雅黑"},
                                         FaceCase{{u"Microsoft YaHei"}, u"Microsoft YaHei"},
                                         FaceCase{{u"SimSun", u"WenQuanYi Micro Hei", u"Noto Sans CJK SC"},
                                                  u"WenQuanYi Micro Hei"},
                                         FaceCase{{u"Noto Sans CJK SC", u"SimSun"}, u"Noto Sans CJK SC"},
                                         FaceCase{{u"Tahoma", u"宋体"}, u"宋体"},
                                         FaceCase{{u"Tahoma", u"Arial"}, u"微软雅黑"}, FaceCase{{}, u"微软雅黑"}));

TEST(Face, TheDesignedFaceComesFirst) {
  ASSERT_FALSE(tk::kFaceCandidates.empty());
  EXPECT_EQ(tk::kFaceCandidates.front(), u"微软雅黑");
  EXPECT_EQ(tk::ChooseFace({}, {u"微软雅黑"}), u"") << "no candidates, no face";
}

// A system-menu choice's id and back: the system's own low four bits are
// ignored, and ids outside the group, below it or at its end, name none.
struct ChoiceCase {
  uintptr_t command;
  int index;
};
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << std::hex << c.command; }

class ChoiceIndex : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceIndex, NamesTheChoiceOfAGroupOfFour) {
  EXPECT_EQ(tk::ChoiceIndex(GetParam().command, 0x1000, 4), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Commands, ChoiceIndex,
                         testing::Values(ChoiceCase{0x1000, 0}, ChoiceCase{0x1010, 1}, ChoiceCase{0x1030, 3},
                                         ChoiceCase{0x1031, 3}, ChoiceCase{0x101F, 1}, ChoiceCase{0x1040, -1},
                                         ChoiceCase{0x0FF0, -1}, ChoiceCase{0x0FFF, -1},
                                         ChoiceCase{0xF060, -1}));  // SC_CLOSE

TEST(SystemChoices, IdsStepBySixteenAndAnEmptyGroupNamesNone) {
  EXPECT_EQ(tk::ChoiceId(0x1000, 0), 0x1000u);
  EXPECT_EQ(tk::ChoiceId(0x1000, 3), 0x1030u);
  EXPECT_EQ(tk::ChoiceIndex(0x1000, 0x1000, 0), -1);
}

// One throttle through a run of tick counts: each answer depends on the
// query before it, so the steps form one scenario rather than cases.
TEST(InputCheckThrottle, AsksAtMostOncePerIntervalAcrossTheWrap) {
  tk::InputCheckThrottle throttle(10);
  struct {
    uint32_t now;
    bool due;
  } const steps[] = {
      {1000, true},
      {1000, false},
      {1009, false},
      {1010, true},
      {1011, false},
      {5000, true},
      // The tick count wraps after 49.7 days.
      {0xFFFFFFFAu, true},
      {0xFFFFFFFFu, false},
      {3u, false},
      {4u, true},
  };
  for (const auto& s : steps) EXPECT_EQ(throttle.Due(s.now), s.due) << s.now;
}

}  // namespace

// The portable parts of the window layer: twips, the face substitute, the
// throttled input check, and the separator dialog's option table.
#include <gtest/gtest.h>

#include "FrmChoose.h"
#include "Toolkit.h"

TEST(Twips, ConvertAtTheRealDpi) {
  struct {
    double twips;
    int dpi;
    int pixels;
  } const cases[] = {
      {9645, 96, 643},  {6420, 96, 428},  {15, 96, 1},      {7, 96, 0}, {8, 96, 1},
      {9645, 120, 804}, {9645, 144, 965}, {2085, 192, 278}, {0, 96, 0}, {-20, 96, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " @ " << c.dpi;
  EXPECT_FLOAT_EQ(tk::PixelsToTwips(643, 96), 9645.0f);
  EXPECT_FLOAT_EQ(tk::PixelsToTwips(5, 120), 60.0f);
  EXPECT_EQ(tk::PointsToPixels(9, 96), 12);
  EXPECT_EQ(tk::PointsToPixels(12, 96), 16);
  EXPECT_EQ(tk::PointsToPixels(7.5, 96), 10);
  EXPECT_EQ(tk::PointsToPixels(9, 144), 18);
}

TEST(Face, FirstInstalledCandidateElseTheDesignedFace) {
  const std::vector<std::u16string> candidates = tk::kFaceCandidates;
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front(), u"微软雅黑");
  struct {
    std::vector<std::u16string> installed;
    std::u16string chosen;
  } const cases[] = {
      {{u"Tahoma", u"微软雅黑", u"SimSun"}, u"微软雅黑"},
      {{u"Microsoft YaHei"}, u"Microsoft YaHei"},
      {{u"SimSun", u"WenQuanYi Micro Hei", u"Noto Sans CJK SC"}, u"WenQuanYi Micro Hei"},
      {{u"Noto Sans CJK SC", u"SimSun"}, u"Noto Sans CJK SC"},
      {{u"Tahoma", u"宋体"}, u"宋体"},
      {{u"Tahoma", u"Arial"}, u"微软雅黑"},
      {{}, u"微软雅黑"},
  };
  for (const auto& c : cases) EXPECT_TRUE(tk::ChooseFace(candidates, c.installed) == c.chosen);
}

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

TEST(FrmChoose, FChoosedGivesTheFirstSelectedOptionsSeparator) {
  using Sel = std::array<bool, frmchoose::kOptionCount>;
  struct {
    Sel selected;
    std::u16string texthif;
    std::u16string separator;
  } const cases[] = {
      {{true, false, false, false, false, false}, u"<Br>", u" "},
      {{false, true, false, false, false, false}, u"<Br>", u"\r\n"},
      {{false, false, true, false, false, false}, u"<Br>", u"\t"},
      {{false, false, false, true, false, false}, u"<Br>", u"\r"},
      {{false, false, false, false, true, false}, u"<Br>", u"\n"},
      {{false, false, false, false, false, true}, u"<Br>", u"<Br>"},
      {{false, false, false, false, false, true}, u"", u""},
      {{false, false, false, false, false, true}, u"、", u"、"},
      {{false, true, false, false, false, true}, u"x", u"\r\n"},  // index order decides
      {{false, false, false, false, false, false}, u"x", u""},
  };
  for (const auto& c : cases) EXPECT_TRUE(frmchoose::FChoosed(c.selected, c.texthif) == c.separator);
  EXPECT_TRUE(std::u16string(frmchoose::kCaptions[frmchoose::kDefaultOption]) == u"Enter");
  EXPECT_TRUE(std::u16string(frmchoose::kTexthifDefault) == u"<Br>");
}

// A system-menu choice's id and back: the system's own low four bits are
// ignored, and ids outside the group, below it or at its end, name none.
TEST(SystemChoices, IdsStepBySixteenAndTheLowBitsAreIgnored) {
  EXPECT_EQ(tk::ChoiceId(0x1000, 0), 0x1000u);
  EXPECT_EQ(tk::ChoiceId(0x1000, 3), 0x1030u);
  struct {
    uintptr_t command;
    int index;
  } const cases[] = {
      {0x1000, 0},  {0x1010, 1},  {0x1030, 3},  {0x1031, 3},  {0x101F, 1},
      {0x1040, -1}, {0x0FF0, -1}, {0x0FFF, -1}, {0xF060, -1},  // SC_CLOSE
  };
  for (const auto& c : cases) EXPECT_EQ(tk::ChoiceIndex(c.command, 0x1000, 4), c.index) << std::hex << c.command;
  EXPECT_EQ(tk::ChoiceIndex(0x1000, 0x1000, 0), -1) << "an empty group";
}

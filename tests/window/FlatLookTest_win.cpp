// The flat look as the screen shows it, under Wine and Xvfb: both lines with
// their light copies, both path boxes framed, the Browse buttons and OK
// clipped; the separator dialog's Texthif framed.
#include <cstdio>

#include "WindowTest_win.h"

namespace e2e {
namespace {

class FlatLook : public WindowTest {};

// A point of a window's client area (pixels) on the screen.
POINT OnScreen(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

// Waits for the pixel to take the colour (the window may not have painted
// yet), then reports what it holds.
::testing::AssertionResult PixelIs(HWND window, int x, int y, COLORREF expected) {
  const POINT p = OnScreen(window, x, y);
  COLORREF seen = CLR_INVALID;
  driver::WaitUntil([&] { return driver::ScreenPixel(p.x, p.y, seen) && seen == expected; }, 5000);
  if (seen == expected) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "pixel (%d, %d) is RGB(%u, %u, %u), expected RGB(%u, %u, %u)", x, y, GetRValue(seen),
                GetGValue(seen), GetBValue(seen), GetRValue(expected), GetGValue(expected), GetBValue(expected));
  return ::testing::AssertionFailure() << text;
}

// A text box given the flat look: no edge of its own, and its outline drawn
// 30 twips outside it on all four sides in RGB(159, 175, 187).
void ExpectFramed(HWND window, HWND box, int left, int top, int width, int height) {
  EXPECT_FALSE(GetWindowLongW(box, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & WS_BORDER);
  const COLORREF frame = RGB(159, 175, 187);
  const int l = Px(left - 30), t = Px(top - 30), r = Px(left + width + 30) - 1, b = Px(top + height + 30) - 1;
  const int midX = (l + r) / 2, midY = (t + b) / 2;
  EXPECT_TRUE(PixelIs(window, midX, t, frame)) << "top edge";
  EXPECT_TRUE(PixelIs(window, midX, b, frame)) << "bottom edge";
  EXPECT_TRUE(PixelIs(window, l, midY, frame)) << "left edge";
  EXPECT_TRUE(PixelIs(window, r, midY, frame)) << "right edge";
  // Between the outline and the box the window's picture shows: not filled.
  const POINT gap = OnScreen(window, midX, t + 1);
  COLORREF inside = CLR_INVALID;
  EXPECT_TRUE(driver::ScreenPixel(gap.x, gap.y, inside));
  EXPECT_NE(inside, frame) << "the outline is filled";
}

struct Line {
  const char* name;
  int y;  // twips
};

class FlatLookLine : public SharedWindowTest<Line> {};

// From (240, y) to (9480, y); the light copy from (245, y + 10) to
// (9485, y + 10), a pixel row lower at 96 DPI.
TEST_P(FlatLookLine, IsDrawnWithItsLightCopy) {
  const int y = GetParam().y;
  for (int x : {Px(245), Px(4860), Px(9480)}) {
    EXPECT_TRUE(PixelIs(main_.hwnd, x, Px(y), RGB(187, 193, 200))) << "the line itself";
    EXPECT_TRUE(PixelIs(main_.hwnd, x, Px(y + 10), RGB(244, 248, 252))) << "its light copy";
  }
}

INSTANTIATE_TEST_SUITE_P(FlatLook, FlatLookLine, ::testing::Values(Line{"Line2", 3600}, Line{"Line1", 5640}),
                         [](const ::testing::TestParamInfo<Line>& param) { return std::string(param.param.name); });

TEST_F(FlatLook, PathBoxesFramedAndBrowseButtonsClipped) {
  {
    SCOPED_TRACE("TextInPath");
    ExpectFramed(m.hwnd, m.Item(IDC_TEXTINPATH), 600, 4080, 6495, 375);
  }
  {
    SCOPED_TRACE("TextOutPath");
    ExpectFramed(m.hwnd, m.Item(IDC_TEXTOUTPATH), 600, 5040, 6495, 375);
  }
  // The boxes take the buttons' places among the main window's own children.
  for (int id : {IDC_BROWSEOPEN, IDC_BROWSESAVE}) {
    EXPECT_EQ(m.Item(id), nullptr) << "button " << id << " is still a direct child";
    ExpectClipped(driver::Item(m.hwnd, id), 1455, 425);
  }
}

TEST_F(FlatLook, SeparatorDialogFramesTexthifAndClipsOk) {
  const std::wstring dir = driver::NewTempFolder(L"look");
  const std::wstring in = dir + L"\\list.txt";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国")));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), dir + L"\\out.dic");
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = driver::WaitForDialog(app);
  ASSERT_TRUE(dlg);
  {
    SCOPED_TRACE("Texthif");
    ExpectFramed(dlg, GetDlgItem(dlg, IDC_TEXTHIF), 480, 2400, 1215, 270);
  }
  HWND ok = driver::Item(dlg, IDC_COMMOK);
  ASSERT_TRUE(ok);
  EXPECT_EQ(GetDlgItem(dlg, IDC_COMMOK), nullptr);
  ExpectClipped(ok, 1575, 375);
  driver::Click(ok);
  ExpectSuccessText(driver::WaitForRunEnd(m));
}

}  // namespace
}  // namespace e2e

// Lorvane.exe at start-up, under Wine and Xvfb: the version line, the
// caption and frame, the size from twips, the centring, every control at its
// designed place with its text; About, and a maximised window going back to
// normal.
#include <cstdio>

#include "WindowTest_win.h"

namespace e2e {
namespace {

class MainWindow : public WindowTest {};

TEST_F(MainWindow, StartsCentredWithVersionLineAndDesignedFrame) {
  EXPECT_EQ(driver::Text(m.Item(IDC_LABINFO)), L"Revision:1.1.1     RC1106");
  EXPECT_EQ(driver::Text(m.hwnd), L"Lorvane");

  const LONG style = GetWindowLongW(m.hwnd, GWL_STYLE);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "fixed single border";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);

  RECT client, outer;
  GetClientRect(m.hwnd, &client);
  GetWindowRect(m.hwnd, &outer);
  EXPECT_EQ(client.right, Px(9645));
  EXPECT_EQ(client.bottom, Px(6420));
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

  // Maximised by the system, it returns to normal at the same place. The
  // send returns once the window has handled the maximise.
  ASSERT_TRUE(SendMessageTimeoutW(m.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0, SMTO_ABORTIFHUNG, 15000, nullptr));
  driver::WaitUntil([&] { return !IsZoomed(m.hwnd); });
  EXPECT_FALSE(IsZoomed(m.hwnd));
  RECT after;
  GetWindowRect(m.hwnd, &after);
  EXPECT_EQ(after.left, outer.left);
  EXPECT_EQ(after.right - after.left, outer.right - outer.left);
  EXPECT_EQ(after.bottom - after.top, outer.bottom - outer.top);

  // The system close ends the program at once.
  PostMessageW(m.hwnd, WM_CLOSE, 0, 0);
  DWORD code = 99;
  EXPECT_TRUE(app.WaitExit(15000, &code));
  EXPECT_EQ(code, 0u);
}

// About: a box titled "Lorvane" owned by the window, one line, OK only, no
// icon.
TEST_F(MainWindow, AboutShowsOneLineAndOkOnly) {
  driver::Click(m.Item(IDC_CMDABOUT));
  HWND box = nullptr;
  ASSERT_TRUE(driver::WaitUntil([&] { return (box = app.TopWindow(L"#32770", L"Lorvane")) != nullptr; }));
  EXPECT_EQ(GetWindow(box, GW_OWNER), m.hwnd);
  const std::wstring line = driver::Text(GetDlgItem(box, 0xFFFF));
  EXPECT_NE(line.find(L"Copyright"), std::wstring::npos) << driver::Utf8(line);
  EXPECT_EQ(line.find(L'\n'), std::wstring::npos);
  // The message box's icon control, when there is one, holds no icon.
  HWND icon = GetDlgItem(box, 1088);
  EXPECT_TRUE(!icon || !IsWindowVisible(icon) || !SendMessageW(icon, STM_GETICON, 0, 0))
      << "the About box shows an icon";
  for (int id : {IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
    HWND other = GetDlgItem(box, id);
    EXPECT_TRUE(!other || !IsWindowVisible(other)) << "button " << id;
  }
  ASSERT_TRUE(GetDlgItem(box, IDOK));
  driver::Click(GetDlgItem(box, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
}

struct Control {
  const char* name;
  int id;
  const wchar_t* text;
  int left, top, width, height;  // twips; left -1: a label the window draws
  bool clipped;                  // in a box of its own (the flat look)
};

const Control kControls[] = {
    {"BrowseOpen", IDC_BROWSEOPEN, L"Browse", 7560, 4080, 1455, 425, true},
    {"BrowseSave", IDC_BROWSESAVE, L"Browse", 7560, 5040, 1455, 425, true},
    {"TextInPath", IDC_TEXTINPATH, L"", 600, 4080, 6495, 375, false},
    {"TextOutPath", IDC_TEXTOUTPATH, L"", 600, 5040, 6495, 375, false},
    {"CmdNew", IDC_CMDNEW, L"new", 600, 5880, 1455, 375, false},
    {"CmdHp", IDC_CMDHP, L"homepage", 2280, 5880, 1455, 375, false},
    {"CmdAbout", IDC_CMDABOUT, L"About", 3960, 5880, 1455, 375, false},
    {"CmdExit", IDC_CMDEXIT, L"Exit", 5640, 5880, 1455, 375, false},
    {"CmdGo", IDC_CMDGO, L"GO", 7560, 5880, 1455, 375, false},
    {"Label1", IDC_LABEL1, L"选择词条文件", -1, 0, 0, 0, false},
    {"Label2", IDC_LABEL2, L"设置保存路径", -1, 0, 0, 0, false},
};

class DesignedControl : public SharedWindowTest<Control> {};

// Each control's text and place; the Browse buttons (clipped) sit in boxes of
// their own at their designed places.
TEST_P(DesignedControl, HasItsTextAndPlace) {
  const Control& c = GetParam();
  HWND h = driver::Item(main_.hwnd, c.id);
  ASSERT_TRUE(h);
  EXPECT_EQ(driver::Text(h), c.text);
  if (c.left < 0) return;  // labels: drawn by the window, text only
  HWND place = c.clipped ? GetParent(h) : h;
  ASSERT_EQ(GetAncestor(place, GA_PARENT), main_.hwnd);
  RECT r;
  GetWindowRect(place, &r);
  MapWindowPoints(nullptr, main_.hwnd, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, Px(c.left));
  EXPECT_EQ(r.top, Px(c.top));
  if (c.clipped) {
    ExpectClipped(h, c.width, c.height);
    return;
  }
  EXPECT_EQ(r.right - r.left, Px(c.width));
  EXPECT_EQ(r.bottom - r.top, Px(c.height));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, DesignedControl, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<Control>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e

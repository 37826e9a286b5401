// Lorvane.exe by mouse and keyboard, under Wine and Xvfb: real clicks and
// key strokes (SendInput) on the clipped buttons, the tab order, where each
// window puts the focus, and whole conversions by keyboard alone.
#include <utility>
#include <vector>

#include "WindowTest_win.h"

namespace e2e {
namespace {

class StyledButtons : public WindowTest {};
class Keyboard : public WindowTest {};

// The clipped Browse buttons, GO and OK answer a real mouse click at their
// place on the screen, and the keyboard: Tab walks into the clipping boxes
// in the designed tab order, Space and Enter press the focused button.
TEST_F(StyledButtons, WorkByMouseAndKeyboard) {
  HWND browseOpen = driver::Item(m.hwnd, IDC_BROWSEOPEN), browseSave = driver::Item(m.hwnd, IDC_BROWSESAVE);
  ASSERT_TRUE(browseOpen && browseSave);
  const std::wstring dir = driver::NewTempFolder(L"keys");
  const std::wstring in = dir + L"\\list.txt", out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));

  // Mouse.
  for (auto [button, title] : {std::pair{browseOpen, L"打开"}, std::pair{browseSave, L"保存"}}) {
    SCOPED_TRACE(driver::Utf8(title));
    driver::MouseClick(button);
    HWND dlg = driver::FileDialog(app, title);
    ASSERT_TRUE(dlg);
    CloseFileDialog(dlg, IDCANCEL, m);
  }
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::MouseClick(m.Item(IDC_CMDGO));
  HWND dlg = driver::WaitForDialog(app);
  ASSERT_TRUE(dlg) << "GO did not answer the mouse";
  driver::MouseClick(driver::Item(dlg, IDC_COMMOK));
  ExpectSuccessText(driver::WaitForRunEnd(m));
  EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
  ASSERT_TRUE(DeleteFileW(out.c_str()));

  // Tab order: the designed tab indexes, the Browse buttons in their boxes
  // first.
  ASSERT_TRUE(FocusByClick(m.hwnd, m.Item(IDC_TEXTINPATH)));
  const int cycle[] = {IDC_TEXTOUTPATH, IDC_CMDGO,      IDC_CMDABOUT,   IDC_CMDHP,     IDC_CMDNEW,
                       IDC_CMDEXIT,     IDC_BROWSEOPEN, IDC_BROWSESAVE, IDC_TEXTINPATH};
  for (int id : cycle) {
    HWND before = driver::Focus(m.hwnd);
    driver::PressKey(VK_TAB);
    driver::WaitUntil([&] { return driver::Focus(m.hwnd) != before; }, 5000);
    EXPECT_EQ(GetDlgCtrlID(driver::Focus(m.hwnd)), id) << "Tab after " << GetDlgCtrlID(before);
  }
  ASSERT_TRUE(TabTo(m.hwnd, browseSave, 1, true)) << "Shift+Tab from TextInPath";

  // Enter on the focused BrowseSave, Space on BrowseOpen; after the chooser
  // the button that opened it has the focus again.
  driver::PressKey(VK_RETURN);
  HWND save = driver::FileDialog(app, L"保存");
  ASSERT_TRUE(save) << "Enter did not press BrowseSave";
  CloseFileDialog(save, IDCANCEL, m);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::Focus(m.hwnd) == browseSave; }));
  ASSERT_TRUE(TabTo(m.hwnd, browseOpen, 1, true));
  driver::PressKey(VK_SPACE);
  HWND open = driver::FileDialog(app, L"打开");
  ASSERT_TRUE(open) << "Space did not press BrowseOpen";
  CloseFileDialog(open, IDCANCEL, m);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::Focus(m.hwnd) == browseOpen; }));

  // GO by Space, then Enter; in the separator dialog Tab reaches the clipped
  // OK, and Space, then Enter, press it.
  for (WORD key : {WORD{VK_SPACE}, WORD{VK_RETURN}}) {
    SCOPED_TRACE(key == VK_SPACE ? "Space" : "Enter");
    ASSERT_TRUE(TabTo(m.hwnd, m.Item(IDC_CMDGO), 12));
    driver::PressKey(key);
    dlg = driver::WaitForDialog(app);
    ASSERT_TRUE(dlg) << "the key did not press GO";
    HWND ok = driver::Item(dlg, IDC_COMMOK);
    ASSERT_TRUE(TabTo(dlg, ok, 10)) << "Tab does not reach OK";
    driver::PressKey(key);
    ExpectSuccessText(driver::WaitForRunEnd(m));
    EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
    ASSERT_TRUE(DeleteFileW(out.c_str()));
  }
}

// Each window appears with the focus on its first control in tab order, so
// that Space and Enter work at once: BrowseOpen in the main window; OK in the
// separator dialog on its first showing, where it was left on the next, and
// on OK again in the fresh dialog that follows a system close.
TEST_F(Keyboard, EachWindowAppearsWithTheFocusOnItsFirstControl) {
  HWND browseOpen = driver::Item(m.hwnd, IDC_BROWSEOPEN);
  ASSERT_TRUE(browseOpen);
  ASSERT_TRUE(FocusReaches(m.hwnd, browseOpen)) << "at start-up";
  driver::PressKey(VK_SPACE);
  HWND open = driver::FileDialog(app, L"打开");
  ASSERT_TRUE(open) << "Space at start-up did not press BrowseOpen";
  CloseFileDialog(open, IDCANCEL, m);
  EXPECT_TRUE(FocusReaches(m.hwnd, browseOpen)) << "after the chooser";

  const std::wstring dir = driver::NewTempFolder(L"firstfocus");
  const std::wstring in = dir + L"\\list.txt", out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);

  struct {
    const char* showing;
    WORD key;  // 0: the system close instead of a key
  } const showings[] = {
      {"first showing, Enter", VK_RETURN},
      {"shown again, closed", 0},
      {"fresh dialog, Space", VK_SPACE},
  };
  for (const auto& s : showings) {
    SCOPED_TRACE(s.showing);
    driver::Click(m.Item(IDC_CMDGO));
    HWND dlg = driver::WaitForDialog(app);
    ASSERT_TRUE(dlg);
    HWND ok = driver::Item(dlg, IDC_COMMOK);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(FocusReaches(dlg, ok));
    if (s.key)
      driver::PressKey(s.key);
    else
      PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectSuccessText(driver::WaitForRunEnd(m));
    EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
    ASSERT_TRUE(DeleteFileW(out.c_str()));
  }
}

// Whole conversions by keyboard alone, one after another in one session: Tab
// to the path boxes and type both paths, Tab to GO, Enter; in the separator
// dialog Tab or Shift+Tab to the group, which lands on the selected option
// and leaves it selected, then the arrow keys: each option moved to is selected, with
// Texthif enabled only on "User"; for "User" Tab on into Texthif and type the
// separator; Enter. The arrow keys go through the options in their order on
// the screen and wrap at both ends; every option is chosen once, with each of
// the four keys. The dialog comes back with the focus where Enter left it.
TEST_F(Keyboard, WholeConversionsByKeyboardAlone) {
  HWND inPath = m.Item(IDC_TEXTINPATH), outPath = m.Item(IDC_TEXTOUTPATH), go = m.Item(IDC_CMDGO);
  const std::wstring dir = driver::NewTempFolder(L"keyboard");

  struct Run {
    const char* name;
    bool shiftTab;             // into the group by Shift+Tab rather than Tab
    WORD key;                  // the arrow key pressed
    std::vector<int> visited;  // the option selected after each press; the last is kept
    const wchar_t* userText;   // typed into Texthif
    std::wstring list, dictionary;
  } const runs[] = {
      {"Tab", false, VK_DOWN, {2}, nullptr, L"中国\t词语", L"中国 zhong guo\r\n词语 ci yu"},
      {"CR", true, VK_RIGHT, {3}, nullptr, L"北京\r上海", L"北京 bei jing\r\n上海 shang hai"},
      {"Space", false, VK_UP, {2, 1, 0}, nullptr, L"你好 世界", L"你好 ni hao\r\n世界 shi jie"},
      {"User", true, VK_LEFT, {5}, L"、", L"北京、上海、拼音", L"北京 bei jing\r\n上海 shang hai\r\n拼音 pin yin"},
      {"LF", true, VK_UP, {4}, nullptr, L"你好\n世界\n", L"你好 ni hao\r\n世界 shi jie\r\n"},
      {"Enter", false, VK_DOWN, {5, 0, 1}, nullptr, L"中国\r\n词语", L"中国 zhong guo\r\n词语 ci yu"},
  };
  int selected = 1;       // a fresh dialog selects "Enter"
  HWND leftAt = nullptr;  // where Enter left the focus in the dialog
  int n = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    const RunFiles files = WriteRunList(dir, n++, run.list);
    ASSERT_FALSE(files.list.empty());
    const std::wstring &in = files.list, &out = files.dictionary;

    ASSERT_TRUE(TabTo(m.hwnd, inPath, 12));
    ASSERT_TRUE(TypeInto(inPath, in));
    ASSERT_TRUE(TabTo(m.hwnd, outPath, 1));
    ASSERT_TRUE(TypeInto(outPath, out));
    ASSERT_TRUE(TabTo(m.hwnd, go, 1));
    driver::PressKey(VK_RETURN);
    HWND dlg = driver::WaitForDialog(app);
    ASSERT_TRUE(dlg) << "Enter did not press GO";
    HWND ok = driver::Item(dlg, IDC_COMMOK);
    EXPECT_TRUE(FocusReaches(dlg, leftAt ? leftAt : ok)) << "as the dialog shows";

    EXPECT_EQ(ReadSelection(dlg).option, selected);
    // Out to OK, then back into the group.
    ASSERT_TRUE(TabTo(dlg, ok, 8));
    ASSERT_TRUE(TabTo(dlg, Option(dlg, selected), 8, run.shiftTab)) << "Tab does not reach the selected option";
    EXPECT_EQ(ReadSelection(dlg).option, selected) << "Tab into the group changed the selection";
    for (int option : run.visited) {
      driver::PressKey(run.key);
      EXPECT_TRUE(FocusReaches(dlg, Option(dlg, option)));
      const Selection s = ReadSelection(dlg);
      EXPECT_EQ(s.option, option) << "the option moved to is not selected";
      EXPECT_EQ(s.texthifEnabled, option == 5);
    }
    if (run.userText) {
      HWND texthif = GetDlgItem(dlg, IDC_TEXTHIF);
      ASSERT_TRUE(TabTo(dlg, texthif, 1));
      ASSERT_TRUE(TypeInto(texthif, run.userText));
    }
    leftAt = driver::Focus(dlg);
    driver::PressKey(VK_RETURN);
    ExpectSuccessText(driver::WaitForRunEnd(m));
    EXPECT_FALSE(IsWindowVisible(dlg)) << "Enter did not confirm the dialog";
    EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(run.dictionary));
    selected = run.visited.back();
  }
}

}  // namespace
}  // namespace e2e

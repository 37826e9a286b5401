// The separator dialog that GO shows, under Wine and Xvfb: modal over the
// main window, placed over it, keeping its choice between runs in one
// session, and a system close that leaves the separator empty.
#include "WindowTest_win.h"

namespace e2e {
namespace {

class SeparatorDialog : public WindowTest {};

// Three runs in one session, the dialog keeping its state between them, and
// closing with the dialog loaded but hidden. The runs follow each other:
// each opens on the choice the one before made.
TEST_F(SeparatorDialog, KeepsItsStateOverThreeRuns) {
  const std::wstring dir = driver::NewTempFolder(L"runs");

  struct Run {
    const char* name;
    std::wstring list;        // the word list's text
    int expectedPreselected;  // the option the dialog opens on
    int choose;               // the option the user picks
    const wchar_t* userText;  // typed into Texthif for "User"
    std::wstring dictionary;  // the bytes expected, as text
  } const runs[] = {
      {"Enter", L"中国\r\n词语", 1, 1, nullptr, L"中国 zhong guo\r\n词语 ci yu"},
      {"LF", L"你好\n世界\n", 1, 4, nullptr, L"你好 ni hao\r\n世界 shi jie\r\n"},
      {"User", L"北京、上海、拼音", 4, 5, L"、", L"北京 bei jing\r\n上海 shang hai\r\n拼音 pin yin"},
  };
  int n = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    const RunFiles files = WriteRunList(dir, n++, run.list);
    ASSERT_FALSE(files.list.empty());
    const std::wstring &in = files.list, &out = files.dictionary;
    driver::SetText(m.Item(IDC_TEXTINPATH), in);
    driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
    driver::Click(m.Item(IDC_CMDGO));

    HWND dlg = driver::WaitForDialog(app);
    ASSERT_TRUE(dlg) << "the separator dialog did not show";
    EXPECT_EQ(driver::Text(dlg), L"选择间隔符");
    EXPECT_EQ(m.Status(), L"[1/4]正在打开词条文件") << "stage 1 holds while the dialog waits";
    EXPECT_FALSE(IsWindowEnabled(m.hwnd)) << "the main window takes input during the modal dialog";
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), nullptr);

    // Placed over the main window: left = (W - w) / 2 + L.
    RECT mr, dr;
    GetWindowRect(m.hwnd, &mr);
    GetWindowRect(dlg, &dr);
    const int expectedLeft = ((mr.right - mr.left) - (dr.right - dr.left)) / 2 + mr.left;
    EXPECT_NEAR(dr.left, expectedLeft, 1);

    const Selection before = ReadSelection(dlg);
    EXPECT_EQ(before.option, run.expectedPreselected) << "the dialog did not reopen on the last choice";
    EXPECT_EQ(before.texthifEnabled, before.option == 5);

    // Texthif follows the selection: off for "Tab", on for "User".
    driver::ClickNow(Option(dlg, 2));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)));
    driver::ClickNow(Option(dlg, 5));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)));
    driver::ClickNow(Option(dlg, run.choose));
    EXPECT_EQ(ReadSelection(dlg).option, run.choose);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)) != FALSE, run.choose == 5);
    if (run.userText) driver::SetText(GetDlgItem(dlg, IDC_TEXTHIF), run.userText);

    driver::Click(driver::Item(dlg, IDC_COMMOK));
    const std::wstring status = driver::WaitForRunEnd(m);
    ExpectSuccessText(status);
    EXPECT_TRUE(IsWindowEnabled(m.hwnd));
    EXPECT_FALSE(IsWindowVisible(dlg)) << "OK hides the dialog";
    EXPECT_TRUE(IsWindow(dlg)) << "OK keeps the dialog loaded";
    EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(run.dictionary));
    EXPECT_EQ(driver::Text(m.Item(IDC_LABINFO)), status) << "WM_GETTEXT and the stored text agree";
  }

  // Closing the window with the dialog loaded but hidden ends the program.
  ASSERT_TRUE(app.TopWindow(LORVANE_FRMCHOOSE_CLASS, nullptr, false));
  PostMessageW(m.hwnd, WM_CLOSE, 0, 0);
  DWORD code = 99;
  EXPECT_TRUE(app.WaitExit(15000, &code));
  EXPECT_EQ(code, 0u);
}

// On a fresh start, closing the dialog with the system close leaves the
// separator empty: the whole list becomes one word. The next run loads the
// dialog afresh.
TEST_F(SeparatorDialog, ClosedWithoutOkMakesTheWholeListOneWord) {
  const std::wstring dir = driver::NewTempFolder(L"close");
  const std::wstring in = dir + L"\\list.txt", out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);

  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = driver::WaitForDialog(app);
  ASSERT_TRUE(dlg);
  // Changed, then thrown away by the close.
  driver::ClickNow(Option(dlg, 5));
  driver::SetText(GetDlgItem(dlg, IDC_TEXTHIF), L"zzz");
  PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  ExpectSuccessText(driver::WaitForRunEnd(m));
  // CR and LF have no syllable: each adds a lone space.
  EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国\r\n词语 zhong guo   ci yu"));
  EXPECT_FALSE(IsWindow(dlg)) << "the system close unloads the dialog";

  driver::Click(m.Item(IDC_CMDGO));
  HWND fresh = driver::WaitForDialog(app);
  ASSERT_TRUE(fresh);
  const Selection s = ReadSelection(fresh);
  EXPECT_EQ(s.option, 1) << "a fresh dialog selects Enter";
  EXPECT_EQ(s.texthif, L"<Br>");
  EXPECT_FALSE(s.texthifEnabled);
  driver::Click(driver::Item(fresh, IDC_COMMOK));
  ExpectSuccessText(driver::WaitForRunEnd(m));
  EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
}

}  // namespace
}  // namespace e2e

// The file choosers behind the Browse buttons, under Wine and Xvfb: the
// system's open and save dialogs, owned by the main window, with their
// default titles and the program's filters, following the format chosen in
// the system menu.
#include <vector>

#include "Profiles.h"
#include "Toolkit.h"
#include "WindowTest_win.h"

namespace e2e {
namespace {

class Choosers : public WindowTest {};

using lorvane::ProfileInfo;
using lorvane::Profiles;

// A chosen word list fills both fields, a chosen dictionary the second only;
// cancel changes nothing. The steps follow each other: each starts from the
// fields the one before left.
TEST_F(Choosers, BrowseFillsThePathFieldsAndCancelKeepsThem) {
  const std::wstring dir = driver::NewTempFolder(L"browse");
  ASSERT_TRUE(driver::WriteBytes(dir + L"\\词条.txt", driver::Ansi(L"中国")));
  ASSERT_TRUE(driver::WriteBytes(dir + L"\\旧词库.dic", ""));
  HWND inPath = m.Item(IDC_TEXTINPATH), outPath = m.Item(IDC_TEXTOUTPATH);
  driver::SetText(inPath, L"before-in");
  driver::SetText(outPath, L"before-out");

  struct {
    const char* what;
    int button;
    const wchar_t* title;
    const wchar_t* filter;
    std::wstring typed;  // empty: cancel
    std::wstring in, out;
  } const steps[] = {
      {"open, cancelled", IDC_BROWSEOPEN, L"打开", L"词条文件", L"", L"before-in", L"before-out"},
      {"save, cancelled", IDC_BROWSESAVE, L"保存", L"Google辞典文件", L"", L"before-in", L"before-out"},
      {"save", IDC_BROWSESAVE, L"保存", L"Google辞典文件", dir + L"\\词库.dic", L"before-in", dir + L"\\词库.dic"},
      // The whole chosen path with ".dic" after it, replacing the dictionary
      // path chosen before.
      {"open", IDC_BROWSEOPEN, L"打开", L"词条文件", dir + L"\\词条.txt", dir + L"\\词条.txt", dir + L"\\词条.txt.dic"},
      {"open a .dic", IDC_BROWSEOPEN, L"打开", L"词条文件", dir + L"\\旧词库.dic", dir + L"\\旧词库.dic",
       dir + L"\\旧词库.dic.dic"},
      {"open, cancelled after a choice", IDC_BROWSEOPEN, L"打开", L"词条文件", L"", dir + L"\\旧词库.dic",
       dir + L"\\旧词库.dic.dic"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    driver::Click(driver::Item(m.hwnd, step.button));
    HWND dlg = driver::FileDialog(app, step.title);
    ASSERT_TRUE(dlg) << "no dialog titled " << driver::Utf8(step.title);
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), m.hwnd);
    EXPECT_FALSE(IsWindowEnabled(m.hwnd)) << "the dialog is modal to the main window";
    EXPECT_EQ(driver::ComboItems(driver::FileTypeBox(dlg)), std::vector<std::wstring>{step.filter});
    EXPECT_EQ(driver::Text(driver::FileNameBox(dlg)), L"") << "a name was offered";
    if (step.typed.empty()) {
      CloseFileDialog(dlg, IDCANCEL, m);
    } else {
      driver::SetText(driver::FileNameBox(dlg), step.typed);
      CloseFileDialog(dlg, IDOK, m);
    }
    EXPECT_EQ(driver::Text(inPath), step.in);
    EXPECT_EQ(driver::Text(outPath), step.out);
  }
}

class FormatChoosers : public ::testing::TestWithParam<size_t> {};

// The choosers follow the format: Save offers its file type alone and puts
// its extension on a name typed without one; a word list chosen with Open
// names the dictionary after it with the format's extension.
TEST_P(FormatChoosers, OfferTheFormatsFileType) {
  const size_t index = GetParam();
  const ProfileInfo& format = Profiles()[index];
  Lorvane app(LorvaneExe());
  const Main m = driver::WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  const std::wstring dir = driver::NewTempFolder(L"formatchoosers");
  ASSERT_TRUE(driver::WriteBytes(dir + L"\\词条.txt", driver::Ansi(L"中国")));
  SystemCommand(m, tk::ChoiceId(IDM_PROFILE, index));
  const std::wstring extension = Wide(format.extension);

  driver::Click(driver::Item(m.hwnd, IDC_BROWSESAVE));
  HWND save = driver::FileDialog(app, L"保存");
  ASSERT_TRUE(save);
  EXPECT_EQ(driver::ComboItems(driver::FileTypeBox(save)), std::vector<std::wstring>{Wide(format.fileType)});
  driver::SetText(driver::FileNameBox(save), dir + L"\\词库");
  CloseFileDialog(save, IDOK, m);
  EXPECT_EQ(driver::Text(m.Item(IDC_TEXTOUTPATH)), dir + L"\\词库" + extension);

  driver::Click(driver::Item(m.hwnd, IDC_BROWSEOPEN));
  HWND open = driver::FileDialog(app, L"打开");
  ASSERT_TRUE(open);
  EXPECT_EQ(driver::ComboItems(driver::FileTypeBox(open)), std::vector<std::wstring>{L"词条文件"});
  driver::SetText(driver::FileNameBox(open), dir + L"\\词条.txt");
  CloseFileDialog(open, IDOK, m);
  EXPECT_EQ(driver::Text(m.Item(IDC_TEXTOUTPATH)), dir + L"\\词条.txt" + extension);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatChoosers, ::testing::Range<size_t>(0, Profiles().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) { return FormatTestName(param.param); });

}  // namespace
}  // namespace e2e

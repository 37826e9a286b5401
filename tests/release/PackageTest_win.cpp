// The release zip's programs as a user runs them, from the folder the zip
// unpacks to and nothing else: Lorvane.exe driven from outside (Browse, the
// open dialog, GO, Enter in the separator dialog) and lorvane-cli.exe from a
// command line in the word list's folder. Each dictionary must hold the
// native converter's bytes. tests/release/unpacked-package.py unpacks the zip,
// writes the list and the native dictionary, and names them in
// LORVANE_PACKAGE_FOLDER, LORVANE_PACKAGE_LIST and LORVANE_PACKAGE_EXPECTED.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ControlIds.h"
#include "Driver_win.h"
#include "Run_win.h"

namespace {

std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

class UnpackedPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = driver::Environment(L"LORVANE_PACKAGE_FOLDER");
    list_ = driver::Environment(L"LORVANE_PACKAGE_LIST");
    expected_ = driver::Environment(L"LORVANE_PACKAGE_EXPECTED");
    ASSERT_FALSE(folder_.empty() || list_.empty() || expected_.empty())
        << "LORVANE_PACKAGE_FOLDER, _LIST or _EXPECTED is unset: tests/release/unpacked-package.py runs this program";
    ASSERT_TRUE(driver::Exists(folder_ + L"\\Lorvane.exe")) << driver::Utf8(folder_);
    ASSERT_TRUE(driver::Exists(expected_)) << driver::Utf8(expected_);
  }
  std::wstring folder_, list_, expected_;
};

// What a newcomer does: start Lorvane.exe, Browse for the word list, typing
// its path (which proposes the list's path with ".dic" as the dictionary),
// GO, Enter for the separator dialog's default, CR LF; read the status line;
// Exit.
TEST_F(UnpackedPackage, TheWindowConvertsAListChosenWithBrowse) {
  driver::Lorvane app(folder_ + L"\\Lorvane.exe");
  HWND main = nullptr, report = nullptr;
  driver::WaitUntil([&] {
    report = app.TopWindow(L"#32770", L"Lorvane");
    return (main = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr || report;
  });
  ASSERT_TRUE(main) << "no main window; "
                    << (report ? "it reported: " + driver::Utf8(driver::Text(GetDlgItem(report, 0xFFFF))) : "");
  HWND status = driver::Item(main, IDC_LABINFO);
  // Start-up asks Halvik.dll, from the program's own folder, for its version.
  EXPECT_TRUE(driver::StartsWith(driver::StoredText(status), L"Revision:1."))
      << driver::Utf8(driver::StoredText(status));

  driver::MouseClick(driver::Item(main, IDC_BROWSEOPEN));
  HWND open = driver::FileDialog(app, L"打开");
  ASSERT_TRUE(open) << "Browse did not open the file dialog";
  // The path typed into the name box, key by key, and Enter.
  HWND name = driver::FileNameBox(open);
  driver::MouseClick(name);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::Focus(open) == name; })) << "the name box takes no focus";
  driver::TypeText(list_);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::Text(name) == list_; }))
      << "the name box holds " << driver::Utf8(driver::Text(name));
  driver::PressKey(VK_RETURN);
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(open) && IsWindowEnabled(main); }));
  const std::wstring dictionary = list_ + L".dic";
  EXPECT_EQ(driver::Text(driver::Item(main, IDC_TEXTINPATH)), list_);
  ASSERT_EQ(driver::Text(driver::Item(main, IDC_TEXTOUTPATH)), dictionary);

  driver::MouseClick(driver::Item(main, IDC_CMDGO));
  HWND dialog = nullptr;
  ASSERT_TRUE(driver::WaitUntil([&] { return (dialog = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr; }))
      << "GO did not show the separator dialog";
  HWND ok = driver::Item(dialog, IDC_COMMOK);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::Focus(dialog) == ok; })) << "OK does not have the focus";
  // A key that reaches the dialog before its modal loop runs can be lost
  // under Wine: press again while it still shows.
  for (int attempt = 0; attempt < 3 && IsWindowVisible(dialog); ++attempt) {
    driver::PressKey(VK_RETURN);
    driver::WaitUntil([&] { return !IsWindowVisible(dialog); }, 5000);
  }
  std::wstring text;
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::RunEnded(text = driver::StoredText(status)); }, 120000));
  ASSERT_TRUE(driver::StartsWith(text, driver::kRunOk)) << driver::Utf8(text);
  EXPECT_EQ(driver::FirstDifference(expected_, dictionary), "");

  driver::MouseClick(driver::Item(main, IDC_CMDEXIT));
  DWORD code = 99;
  EXPECT_TRUE(app.WaitExit(15000, &code)) << "Exit did not end the program";
  EXPECT_EQ(code, 0u);
}

// lorvane-cli.exe ARGS run in `folder` as from a command prompt there; its
// exit code, ~0u when it cannot start or hangs, and its two output streams.
DWORD RunConverter(const std::wstring& exe, const std::wstring& args, const std::wstring& folder, std::string& said) {
  driver::StartArgs start{exe, args, L"lorvane-cli.exe", folder};
  return driver::RunToEnd(start, 120000, &said);
}

// The same list and separator through the command line, the names given
// relative to the list's folder, spaces and all; and its version.
TEST_F(UnpackedPackage, TheConverterWritesTheSameBytes) {
  const std::wstring exe = folder_ + L"\\lorvane-cli.exe", here = driver::FolderOf(list_);
  std::string said;
  ASSERT_EQ(RunConverter(exe, L"-s enter \"" + NameOf(list_) + L"\" \"命令行 词库.dic\"", here, said), 0u)
      << driver::Utf8(driver::FromAnsi(said));
  EXPECT_EQ(driver::FirstDifference(expected_, here + L"\\命令行 词库.dic"), "");

  ASSERT_EQ(RunConverter(exe, L"--version", here, said), 0u) << driver::Utf8(driver::FromAnsi(said));
  const std::string version = driver::Utf8(driver::Environment(L"LORVANE_PACKAGE_VERSION"));
  EXPECT_EQ(said.substr(0, said.find("\r\n")), "lorvane-cli " + version) << said;
  EXPECT_NE(said.find("\r\nHalvik.dll "), std::string::npos) << said;
}

}  // namespace

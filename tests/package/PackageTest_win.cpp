// The release zip's programs as a user runs them, from the folder the zip
// unpacks to and nothing else: Lorvane.exe driven from outside (Browse, the
// open dialog, GO, Enter in the separator dialog) and lorvane-cli.exe from a
// command line in the word list's folder. Each dictionary must hold the
// native converter's bytes. tests/package/unpacked-package.py unpacks the zip,
// writes the list and the native dictionary, and names them in
// LORVANE_PACKAGE_FOLDER, LORVANE_PACKAGE_LIST and LORVANE_PACKAGE_EXPECTED.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "ControlIds.h"
#include "Driver_win.h"

namespace {

const wchar_t kOk[] = L"[4/4]成功写入Google辞典文件(";
const wchar_t kFailed[] = L"产出错误: ";

bool StartsWith(const std::wstring& s, const std::wstring& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(value, n) : std::wstring();
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }
std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

// Empty when equal; otherwise where the bytes first differ, with each side's
// line there as text.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  const size_t n = std::min(expected.size(), actual.size());
  const size_t at = static_cast<size_t>(
      std::mismatch(expected.begin(), expected.begin() + static_cast<long>(n), actual.begin()).first -
      expected.begin());
  auto lineAround = [at](const std::string& bytes) {
    if (at >= bytes.size()) return std::string("(the file ends here)");
    const size_t begin = bytes.rfind('\n', at) == std::string::npos ? 0 : bytes.rfind('\n', at) + 1;
    const size_t end = std::min(bytes.find('\r', at), bytes.size());
    return driver::Utf8(driver::FromAnsi(bytes.substr(begin, end - begin)));
  };
  return "first difference at byte " + std::to_string(at) + ", line " +
         std::to_string(std::count(expected.begin(), expected.begin() + static_cast<long>(at), '\n') + 1) +
         ":\n  native:  " + lineAround(expected) + "\n  written: " + lineAround(actual) + "\n  sizes: native " +
         std::to_string(expected.size()) + ", written " + std::to_string(actual.size()) + " bytes";
}

class UnpackedPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = Environment(L"LORVANE_PACKAGE_FOLDER");
    list_ = Environment(L"LORVANE_PACKAGE_LIST");
    const std::wstring expected = Environment(L"LORVANE_PACKAGE_EXPECTED");
    ASSERT_FALSE(folder_.empty() || list_.empty() || expected.empty())
        << "LORVANE_PACKAGE_FOLDER, _LIST or _EXPECTED is unset: tests/package/unpacked-package.py runs this program";
    ASSERT_TRUE(driver::Exists(folder_ + L"\\Lorvane.exe")) << driver::Utf8(folder_);
    ASSERT_TRUE(driver::ReadBytes(expected, expected_)) << driver::Utf8(expected);
  }
  std::wstring folder_, list_;
  std::string expected_;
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
  EXPECT_TRUE(StartsWith(driver::StoredText(status), L"Revision:1.")) << driver::Utf8(driver::StoredText(status));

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
  EXPECT_TRUE(driver::WaitUntil(
      [&] {
        text = driver::StoredText(status);
        return StartsWith(text, kOk) || StartsWith(text, kFailed);
      },
      120000));
  ASSERT_TRUE(StartsWith(text, kOk)) << driver::Utf8(text);
  std::string written;
  ASSERT_TRUE(driver::ReadBytes(dictionary, written)) << driver::Utf8(dictionary);
  EXPECT_EQ(FirstDifference(expected_, written), "");

  driver::MouseClick(driver::Item(main, IDC_CMDEXIT));
  DWORD code = 99;
  EXPECT_TRUE(app.WaitExit(15000, &code)) << "Exit did not end the program";
  EXPECT_EQ(code, 0u);
}

// lorvane-cli.exe ARGS run in `folder` as from a command prompt there, its
// two output streams into one file; its exit code, 99 when it cannot start
// or hangs.
DWORD RunConverter(const std::wstring& exe, const std::wstring& args, const std::wstring& folder, std::string& said) {
  const std::wstring log = folder + L"\\lorvane-cli.log";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out =
      CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 99;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = out;
  std::wstring command = L"lorvane-cli.exe " + args;
  PROCESS_INFORMATION pi{};
  const BOOL started =
      CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &si, &pi);
  CloseHandle(out);
  DWORD code = 99;
  if (started) {
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  driver::ReadBytes(log, said);
  DeleteFileW(log.c_str());
  return code;
}

// The same list and separator through the command line, the names given
// relative to the list's folder, spaces and all; and its version.
TEST_F(UnpackedPackage, TheConverterWritesTheSameBytes) {
  const std::wstring exe = folder_ + L"\\lorvane-cli.exe", here = FolderOf(list_);
  std::string said;
  ASSERT_EQ(RunConverter(exe, L"-s enter \"" + NameOf(list_) + L"\" \"命令行 词库.dic\"", here, said), 0u)
      << driver::Utf8(driver::FromAnsi(said));
  std::string written;
  ASSERT_TRUE(driver::ReadBytes(here + L"\\命令行 词库.dic", written));
  EXPECT_EQ(FirstDifference(expected_, written), "");

  ASSERT_EQ(RunConverter(exe, L"--version", here, said), 0u) << driver::Utf8(driver::FromAnsi(said));
  const std::string version = driver::Utf8(Environment(L"LORVANE_PACKAGE_VERSION"));
  EXPECT_EQ(said.substr(0, said.find("\r\n")), "lorvane-cli " + version) << said;
  EXPECT_NE(said.find("\r\nHalvik.dll "), std::string::npos) << said;
}

}  // namespace

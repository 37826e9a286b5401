// A run through Lorvane.exe's window that cannot end well, under Wine and
// Xvfb: a missing word list, Exit in the middle of a long run, and the word
// list named as its own dictionary.
#include <filesystem>
#include <vector>

#include "WindowTest_win.h"

namespace e2e {
namespace {

class Run : public WindowTest {};

// A missing word list: the failure text, no dialog, nothing written.
TEST_F(Run, AMissingWordListFailsBeforeTheDialog) {
  const std::wstring dir = driver::NewTempFolder(L"missing");
  const std::wstring out = dir + L"\\missing.dic";
  driver::SetText(m.Item(IDC_TEXTINPATH), dir + L"\\no-such-list.txt");
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::Click(m.Item(IDC_CMDGO));
  const std::wstring failed = driver::kRunFailed;
  std::wstring status;
  driver::WaitUntil([&] { return driver::StartsWith(status = m.Status(), failed); });
  EXPECT_TRUE(driver::StartsWith(status, failed)) << driver::Utf8(status);
  EXPECT_GT(status.size(), failed.size() + 2) << "the failure says what failed";
  EXPECT_EQ(status.back(), L')');
  EXPECT_EQ(app.TopWindow(LORVANE_FRMCHOOSE_CLASS), nullptr) << "the dialog showed";
  EXPECT_FALSE(driver::Exists(out));
}

// A click on Exit in the middle of a long run is handled between words and
// ends the process there: nothing is written.
TEST_F(Run, ExitDuringALongRunEndsTheProcess) {
  const std::wstring dir = driver::NewTempFolder(L"exit");
  const std::wstring in = dir + L"\\long.txt", out = dir + L"\\long.dic";
  std::string list;
  const std::string word = driver::Ansi(L"中华人民共和国\r\n");
  for (int i = 0; i < 1000000; ++i) list += word;
  ASSERT_TRUE(driver::WriteBytes(in, list));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = driver::WaitForDialog(app);
  ASSERT_TRUE(dlg);
  driver::Click(driver::Item(dlg, IDC_COMMOK));
  ASSERT_TRUE(
      driver::WaitUntil([&] { return driver::StartsWith(m.Status(), L"[2/4]正在生成Google辞典格式文件内容"); }));

  driver::MouseClick(m.Item(IDC_CMDEXIT));
  DWORD code = 99;
  ASSERT_TRUE(app.WaitExit(30000, &code)) << "Exit did not end the program during the run";
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(driver::Exists(out)) << "the run reached stage 3 before the click was handled";
  // Nor is the dictionary's temporary file left behind.
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().wstring());
  EXPECT_EQ(names, std::vector<std::wstring>{L"long.txt"});
}

// Naming the word list itself as the dictionary, here in other letter case,
// fails at the writing stage and leaves the list exactly as it was.
TEST_F(Run, TheWordListIsNeverItsOwnDictionary) {
  const std::wstring dir = driver::NewTempFolder(L"same");
  const std::wstring in = dir + L"\\List.txt", out = dir + L"\\LIST.TXT";
  const std::string list = "\xEF\xBB\xBF\xE4\xB8\xAD\xE5\x9B\xBD\r\n\xF0\xA0\x80\x80";  // UTF-8: 中国, 𠀀
  ASSERT_TRUE(driver::WriteBytes(in, list));
  const std::wstring status = driver::RunWindow(app, m, in, out);
  EXPECT_TRUE(
      driver::StartsWith(status, L"产出错误: 无法写入辞典文件 " + out + L"：这就是词条文件本身，写入会毁掉词条("))
      << driver::Utf8(status);
  EXPECT_EQ(driver::ReadOrEmpty(in), list);
}

}  // namespace
}  // namespace e2e

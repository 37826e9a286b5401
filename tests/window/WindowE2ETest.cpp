// Lorvane.exe end to end, under Wine and Xvfb: the test starts the real
// program and drives it from outside through window messages, as a user
// would, then checks the dictionary files it writes byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ControlIds.h"
#include "Driver_win.h"
#include "Profiles.h"
#include "Toolkit.h"

using driver::Lorvane;
using lorvane::DefaultReadings;
using lorvane::Profile;
using lorvane::ProfileInfo;
using lorvane::Profiles;
using lorvane::ReadingMode;

namespace {

const wchar_t kOk[] = L"[4/4]成功写入Google辞典文件(";
const wchar_t kFailed[] = L"产出错误: ";

std::wstring LorvaneExe() { return driver::OwnFolder() + L"\\Lorvane.exe"; }

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi;
}
int Px(double twips) { return tk::TwipsToPixels(twips, ScreenDpi()); }

bool StartsWith(const std::wstring& s, const std::wstring& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The main window of a started Lorvane and its controls.
struct Main {
  HWND hwnd = nullptr;
  HWND Item(int id) const { return GetDlgItem(hwnd, id); }
  std::wstring Status() const { return driver::StoredText(Item(IDC_LABINFO)); }
};

Main WaitForMain(const Lorvane& app) {
  Main m;
  driver::WaitUntil([&] { return (m.hwnd = app.TopWindow(LORVANE_MAINFRM_CLASS, L"Lorvane")) != nullptr; });
  return m;
}

HWND WaitForDialog(const Lorvane& app) {
  HWND dlg = nullptr;
  driver::WaitUntil([&] { return (dlg = app.TopWindow(LORVANE_FRMCHOOSE_CLASS)) != nullptr; });
  return dlg;
}

// The status line once a run has ended (success or failure).
std::wstring WaitForRunEnd(const Main& m, DWORD ms = 30000) {
  std::wstring status;
  driver::WaitUntil(
      [&] {
        status = m.Status();
        return StartsWith(status, kOk) || StartsWith(status, kFailed);
      },
      ms);
  return status;
}

// Stage 4's text: the fixed part, a date and time, ")".
void ExpectSuccessText(const std::wstring& status) {
  EXPECT_TRUE(StartsWith(status, kOk)) << driver::Utf8(status);
  ASSERT_GT(status.size(), wcslen(kOk) + 1);
  EXPECT_EQ(status.back(), L')');
  const std::wstring when = status.substr(wcslen(kOk), status.size() - wcslen(kOk) - 1);
  EXPECT_NE(when.find(L' '), std::wstring::npos) << "date, a space, the time: " << driver::Utf8(when);
  EXPECT_NE(when.find(L':'), std::wstring::npos) << driver::Utf8(when);
}

std::string ReadOrEmpty(const std::wstring& path) {
  std::string bytes;
  driver::ReadBytes(path, bytes);
  return bytes;
}

struct Selection {
  int option;
  bool texthifEnabled;
  std::wstring texthif;
};

Selection ReadSelection(HWND dlg) {
  Selection s{-1, false, driver::Text(GetDlgItem(dlg, IDC_TEXTHIF))};
  for (int i = 0; i < 6; ++i)
    if (driver::Checked(GetDlgItem(dlg, IDC_OPTION1 + i))) {
      EXPECT_EQ(s.option, -1) << "two options selected";
      s.option = i;
    }
  s.texthifEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)) != FALSE;
  return s;
}

// A button given the flat look: it keeps its size, at (-20, -20) twips in a
// borderless box of its own 40 twips smaller, which the form's dialog keys
// walk into.
void ExpectClipped(HWND button, int width, int height) {
  HWND box = GetParent(button);
  wchar_t cls[64] = {};
  GetClassNameW(box, cls, 64);
  EXPECT_STREQ(cls, L"LorvanePictureBox");
  EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongW(box, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE));
  EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_TRUE(IsWindowVisible(box));
  RECT b, r;
  GetClientRect(box, &b);
  EXPECT_EQ(b.right, Px(width - 40));
  EXPECT_EQ(b.bottom, Px(height - 40));
  GetWindowRect(button, &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, Px(-20));
  EXPECT_EQ(r.top, Px(-20));
  EXPECT_EQ(r.right - r.left, Px(width));
  EXPECT_EQ(r.bottom - r.top, Px(height));
}

}  // namespace

// Start-up: the version line, the caption and frame, the size from twips,
// the centring, every control's text; then About, and a maximised window
// going back to normal.
TEST(MainWindow, StartsCentredWithVersionLineAndDesignedControls) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd) << "no visible main window";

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

  // The Browse buttons (clipped) sit in boxes of their own at their designed
  // places; ClipBoxIsBorderless checks the boxes themselves.
  struct {
    int id;
    const wchar_t* text;
    int left, top, width, height;  // twips
    bool clipped;
  } const controls[] = {
      {IDC_BROWSEOPEN, L"Browse", 7560, 4080, 1455, 425, true},
      {IDC_BROWSESAVE, L"Browse", 7560, 5040, 1455, 425, true},
      {IDC_TEXTINPATH, L"", 600, 4080, 6495, 375, false},
      {IDC_TEXTOUTPATH, L"", 600, 5040, 6495, 375, false},
      {IDC_CMDNEW, L"new", 600, 5880, 1455, 375, false},
      {IDC_CMDHP, L"homepage", 2280, 5880, 1455, 375, false},
      {IDC_CMDABOUT, L"About", 3960, 5880, 1455, 375, false},
      {IDC_CMDEXIT, L"Exit", 5640, 5880, 1455, 375, false},
      {IDC_CMDGO, L"GO", 7560, 5880, 1455, 375, false},
      {IDC_LABEL1, L"选择词条文件", -1, 0, 0, 0, false},
      {IDC_LABEL2, L"设置保存路径", -1, 0, 0, 0, false},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.id);
    HWND h = driver::Item(m.hwnd, c.id);
    ASSERT_TRUE(h);
    EXPECT_EQ(driver::Text(h), c.text);
    if (c.left < 0) continue;  // labels: drawn by the window, text only
    HWND place = c.clipped ? GetParent(h) : h;
    ASSERT_EQ(GetAncestor(place, GA_PARENT), m.hwnd);
    RECT r;
    GetWindowRect(place, &r);
    MapWindowPoints(nullptr, m.hwnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, Px(c.left));
    EXPECT_EQ(r.top, Px(c.top));
    if (c.clipped) {
      ExpectClipped(h, c.width, c.height);
      continue;
    }
    EXPECT_EQ(r.right - r.left, Px(c.width));
    EXPECT_EQ(r.bottom - r.top, Px(c.height));
  }

  // About: a box titled "Lorvane" owned by the window, one line, OK only,
  // no icon.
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

// Three runs in one session, the dialog keeping its state between them, a
// run with a missing word list, and closing with the dialog loaded but hidden.
TEST(Conversion, ThreeRunsKeepTheSeparatorDialogState) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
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
    const std::wstring in = dir + L"\\list" + std::to_wstring(n) + L".txt";
    const std::wstring out = dir + L"\\词库" + std::to_wstring(n++) + L".dic";
    ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(run.list)));
    driver::SetText(m.Item(IDC_TEXTINPATH), in);
    driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
    driver::Click(m.Item(IDC_CMDGO));

    HWND dlg = WaitForDialog(app);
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
    driver::ClickNow(GetDlgItem(dlg, IDC_OPTION1 + 2));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)));
    driver::ClickNow(GetDlgItem(dlg, IDC_OPTION1 + 5));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)));
    driver::ClickNow(GetDlgItem(dlg, IDC_OPTION1 + run.choose));
    EXPECT_EQ(ReadSelection(dlg).option, run.choose);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)) != FALSE, run.choose == 5);
    if (run.userText) driver::SetText(GetDlgItem(dlg, IDC_TEXTHIF), run.userText);

    driver::Click(driver::Item(dlg, IDC_COMMOK));
    const std::wstring status = WaitForRunEnd(m);
    ExpectSuccessText(status);
    EXPECT_TRUE(IsWindowEnabled(m.hwnd));
    EXPECT_FALSE(IsWindowVisible(dlg)) << "OK hides the dialog";
    EXPECT_TRUE(IsWindow(dlg)) << "OK keeps the dialog loaded";
    EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(run.dictionary));
    EXPECT_EQ(driver::Text(m.Item(IDC_LABINFO)), status) << "WM_GETTEXT and the stored text agree";
  }

  // A missing word list: the failure text, no dialog, nothing written.
  {
    const std::wstring out = dir + L"\\missing.dic";
    driver::SetText(m.Item(IDC_TEXTINPATH), dir + L"\\no-such-list.txt");
    driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
    driver::Click(m.Item(IDC_CMDGO));
    std::wstring status;
    driver::WaitUntil([&] { return StartsWith(status = m.Status(), kFailed); });
    EXPECT_TRUE(StartsWith(status, kFailed)) << driver::Utf8(status);
    EXPECT_GT(status.size(), wcslen(kFailed) + 2) << "the failure says what failed";
    EXPECT_EQ(status.back(), L')');
    EXPECT_EQ(app.TopWindow(LORVANE_FRMCHOOSE_CLASS), nullptr) << "the dialog showed";
    EXPECT_FALSE(driver::Exists(out));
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
TEST(Conversion, ClosingTheDialogWithoutOkMakesTheWholeListOneWord) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  const std::wstring dir = driver::NewTempFolder(L"close");
  const std::wstring in = dir + L"\\list.txt", out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);

  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = WaitForDialog(app);
  ASSERT_TRUE(dlg);
  // Changed, then thrown away by the close.
  driver::ClickNow(GetDlgItem(dlg, IDC_OPTION1 + 5));
  driver::SetText(GetDlgItem(dlg, IDC_TEXTHIF), L"zzz");
  PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  ExpectSuccessText(WaitForRunEnd(m));
  // CR and LF have no syllable: each adds a lone space.
  EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国\r\n词语 zhong guo   ci yu"));
  EXPECT_FALSE(IsWindow(dlg)) << "the system close unloads the dialog";

  driver::Click(m.Item(IDC_CMDGO));
  HWND fresh = WaitForDialog(app);
  ASSERT_TRUE(fresh);
  const Selection s = ReadSelection(fresh);
  EXPECT_EQ(s.option, 1) << "a fresh dialog selects Enter";
  EXPECT_EQ(s.texthif, L"<Br>");
  EXPECT_FALSE(s.texthifEnabled);
  driver::Click(driver::Item(fresh, IDC_COMMOK));
  ExpectSuccessText(WaitForRunEnd(m));
  EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
}

// A click on Exit in the middle of a long run is handled between words and
// ends the process there: nothing is written.
TEST(Conversion, ExitDuringALongRunEndsTheProcess) {
  const std::wstring dir = driver::NewTempFolder(L"exit");
  const std::wstring in = dir + L"\\long.txt", out = dir + L"\\long.dic";
  std::string list;
  const std::string word = driver::Ansi(L"中华人民共和国\r\n");
  for (int i = 0; i < 1000000; ++i) list += word;
  ASSERT_TRUE(driver::WriteBytes(in, list));

  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = WaitForDialog(app);
  ASSERT_TRUE(dlg);
  driver::Click(driver::Item(dlg, IDC_COMMOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return StartsWith(m.Status(), L"[2/4]正在生成Google辞典格式文件内容"); }));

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
TEST(Conversion, TheWordListIsNeverItsOwnDictionary) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  const std::wstring dir = driver::NewTempFolder(L"same");
  const std::wstring in = dir + L"\\List.txt", out = dir + L"\\LIST.TXT";
  const std::string list = "\xEF\xBB\xBF\xE4\xB8\xAD\xE5\x9B\xBD\r\n\xF0\xA0\x80\x80";  // UTF-8: 中国, 𠀀
  ASSERT_TRUE(driver::WriteBytes(in, list));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = WaitForDialog(app);
  ASSERT_TRUE(dlg);
  driver::Click(driver::Item(dlg, IDC_COMMOK));
  const std::wstring status = WaitForRunEnd(m);
  EXPECT_TRUE(StartsWith(status, L"产出错误: 无法写入辞典文件 " + out + L"：这就是词条文件本身，写入会毁掉词条("))
      << driver::Utf8(status);
  EXPECT_EQ(ReadOrEmpty(in), list);
}

// Without Halvik.dll beside it the program reports the missing library and
// ends with a failure code; its main window never shows.
TEST(StartUp, MissingHalvikStopsBeforeTheWindowShows) {
  const std::wstring dir = driver::NewTempFolder(L"nohalvik");
  const std::wstring exe = dir + L"\\Lorvane.exe";
  ASSERT_TRUE(CopyFileW(LorvaneExe().c_str(), exe.c_str(), FALSE));
  Lorvane app(exe);

  HWND report = nullptr;
  bool mainShown = false;
  driver::WaitUntil([&] {
    mainShown = mainShown || app.TopWindow(LORVANE_MAINFRM_CLASS) != nullptr;
    report = app.TopWindow(L"#32770", L"Lorvane");
    return report != nullptr;
  });
  ASSERT_TRUE(report) << "no report of the missing library";
  const std::wstring text = driver::Text(GetDlgItem(report, 0xFFFF));
  EXPECT_NE(text.find(L"Halvik.dll"), std::wstring::npos) << driver::Utf8(text);
  EXPECT_FALSE(mainShown);
  EXPECT_EQ(app.TopWindow(LORVANE_MAINFRM_CLASS, nullptr, false), nullptr);
  driver::Click(GetDlgItem(report, IDOK));
  DWORD code = 0;
  ASSERT_TRUE(app.WaitExit(15000, &code));
  EXPECT_NE(code, 0u);
}

namespace {
int CALLBACK CollectFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
  const std::wstring face = lf->lfFaceName;
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(std::u16string(face.begin(), face.end()));
  return 1;
}

// The width and height of a JPEG from its first start-of-frame marker.
bool JpegSize(const unsigned char* p, size_t n, int& w, int& h) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  for (size_t i = 2; i + 9 < n;) {
    if (p[i] != 0xFF) return false;
    const unsigned char marker = p[i + 1];
    const size_t len = static_cast<size_t>(p[i + 2] << 8 | p[i + 3]);
    if (marker >= 0xC0 && marker <= 0xC3) {
      h = p[i + 5] << 8 | p[i + 6];
      w = p[i + 7] << 8 | p[i + 8];
      return true;
    }
    i += 2 + len;
  }
  return false;
}
}  // namespace

// What the program file carries: version 1.0.0.1106, one 32 x 32 24-bit icon
// (the file's and the window's), the 647 x 434 JPEG, a DPI-aware manifest;
// and a face for the windows that this system really has.
TEST(Resources, VersionIconPictureManifestAndFace) {
  const std::wstring exe = LorvaneExe();
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1106, 0));

  HMODULE file = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_TRUE(file);
  auto resource = [&](int id, LPCWSTR type, DWORD& size) -> const unsigned char* {
    HRSRC r = FindResourceW(file, MAKEINTRESOURCEW(id), type);
    if (!r) return nullptr;
    size = SizeofResource(file, r);
    return static_cast<const unsigned char*>(LockResource(LoadResource(file, r)));
  };
  DWORD size = 0;
  // GRPICONDIR: 6-byte header, then 14-byte entries.
  const unsigned char* group = resource(IDI_LORVANE, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, size);
  ASSERT_TRUE(group);
  ASSERT_GE(size, 20u);
  EXPECT_EQ(group[4] | group[5] << 8, 1) << "one image";
  EXPECT_EQ(group[6], 32);
  EXPECT_EQ(group[7], 32);
  EXPECT_EQ(group[6 + 6] | group[6 + 7] << 8, 24) << "bits per pixel";

  const unsigned char* jpeg = resource(IDR_IMAGE1, MAKEINTRESOURCEW(10) /* RT_RCDATA */, size);
  ASSERT_TRUE(jpeg);
  int w = 0, h = 0;
  ASSERT_TRUE(JpegSize(jpeg, size, w, h));
  EXPECT_EQ(w, 647);
  EXPECT_EQ(h, 434);

  const unsigned char* manifest = resource(1, MAKEINTRESOURCEW(24) /* RT_MANIFEST */, size);
  ASSERT_TRUE(manifest);
  const std::string text(reinterpret_cast<const char*>(manifest), size);
  EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos) << text;
  FreeLibrary(file);

  std::vector<std::u16string> installed;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, CollectFamily, reinterpret_cast<LPARAM>(&installed), 0);
  ReleaseDC(nullptr, dc);
  const std::u16string face = tk::ChooseFace(tk::kFaceCandidates, installed);
  const std::wstring wface(face.begin(), face.end());
  EXPECT_NE(std::find(installed.begin(), installed.end(), face), installed.end())
      << "none of the faces is installed; text falls back to the system's mapping";
  RecordProperty("face", driver::Utf8(wface));
  std::printf("windows use the face %s\n", driver::Utf8(wface).c_str());
}

namespace {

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

// Tab and Shift+Tab until `target` has the focus, at most `steps` keys.
bool TabTo(HWND window, HWND target, int steps, bool shift = false) {
  for (int i = 0; i < steps; ++i) {
    if (driver::Focus(window) == target) return true;
    HWND before = driver::Focus(window);
    driver::PressKey(VK_TAB, shift);
    driver::WaitUntil([&] { return driver::Focus(window) != before; }, 5000);
  }
  return driver::Focus(window) == target;
}

// A real click into `control` until it has the focus: the first click can
// be overtaken by the window's own activation when a modal window has just
// closed.
bool FocusByClick(HWND window, HWND control) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    driver::MouseClick(control);
    if (driver::WaitUntil([&] { return driver::Focus(window) == control; }, 3000)) return true;
  }
  return false;
}

// Clicks the file dialog's button (IDOK or IDCANCEL) and waits for the
// dialog and the Browse handler to finish: the main window takes input
// again.
void CloseFileDialog(HWND dlg, int button, const Main& m) {
  HWND b = driver::Item(dlg, button, L"Button");
  ASSERT_TRUE(b) << "no button " << button;
  driver::Click(b);
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dlg) && IsWindowEnabled(m.hwnd); }));
  // Answered once the click handler has returned.
  driver::Text(m.Item(IDC_TEXTINPATH));
}

}  // namespace

// The flat look as the screen shows it: both lines with their light copies,
// both path boxes framed, the Browse buttons and OK clipped; the separator
// dialog's Texthif framed.
TEST(FlatLook, GroovesFramesAndClippedButtonsOnScreen) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);

  struct {
    const char* name;
    int y;
  } const lines[] = {{"Line2", 3600}, {"Line1", 5640}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.name);
    // From (240, y) to (9480, y); the light copy from (245, y + 10) to
    // (9485, y + 10), a pixel row lower at 96 DPI.
    for (int x : {Px(245), Px(4860), Px(9480)}) {
      EXPECT_TRUE(PixelIs(m.hwnd, x, Px(line.y), RGB(187, 193, 200))) << "the line itself";
      EXPECT_TRUE(PixelIs(m.hwnd, x, Px(line.y + 10), RGB(244, 248, 252))) << "its light copy";
    }
  }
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

  const std::wstring dir = driver::NewTempFolder(L"look");
  const std::wstring in = dir + L"\\list.txt";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国")));
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), dir + L"\\out.dic");
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = WaitForDialog(app);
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
  ExpectSuccessText(WaitForRunEnd(m));
}

// Browse: the system's open and save dialogs, owned by the main window, with
// their default titles and the program's filters; a chosen word list fills
// both fields, a chosen dictionary the second only; cancel changes nothing.
TEST(Choosers, BrowseFillsThePathFieldsAndCancelKeepsThem) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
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

// The clipped Browse buttons, GO and OK answer a real mouse click at their
// place on the screen, and the keyboard: Tab walks into the clipping boxes
// in the designed tab order, Space and Enter press the focused button.
TEST(StyledButtons, WorkByMouseAndKeyboard) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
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
  HWND dlg = WaitForDialog(app);
  ASSERT_TRUE(dlg) << "GO did not answer the mouse";
  driver::MouseClick(driver::Item(dlg, IDC_COMMOK));
  ExpectSuccessText(WaitForRunEnd(m));
  EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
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
    dlg = WaitForDialog(app);
    ASSERT_TRUE(dlg) << "the key did not press GO";
    HWND ok = driver::Item(dlg, IDC_COMMOK);
    ASSERT_TRUE(TabTo(dlg, ok, 10)) << "Tab does not reach OK";
    driver::PressKey(key);
    ExpectSuccessText(WaitForRunEnd(m));
    EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
    ASSERT_TRUE(DeleteFileW(out.c_str()));
  }
}

namespace {

HWND Option(HWND dlg, int index) { return GetDlgItem(dlg, IDC_OPTION1 + index); }

// Waits for `control` to take the focus in its window's thread; otherwise
// says which control holds it (0: none, or the window itself).
::testing::AssertionResult FocusReaches(HWND window, HWND control) {
  if (driver::WaitUntil([&] { return driver::Focus(window) == control; }, 5000)) return ::testing::AssertionSuccess();
  HWND focus = driver::Focus(window);
  return ::testing::AssertionFailure() << "the focus is on control " << (focus ? GetDlgCtrlID(focus) : 0)
                                       << ", not on control " << GetDlgCtrlID(control);
}

// Types `text` into the focused text box, which Tab has filled with a
// selection of its whole text, and waits for the box to hold exactly it.
::testing::AssertionResult TypeInto(HWND box, const std::wstring& text) {
  driver::TypeText(text);
  std::wstring now;
  if (driver::WaitUntil([&] { return (now = driver::Text(box)) == text; }, 5000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the box holds \"" << driver::Utf8(now) << "\"";
}

}  // namespace

// Each window appears with the focus on its first control in tab order, so
// that Space and Enter work at once: BrowseOpen in the main window; OK in the
// separator dialog on its first showing, where it was left on the next, and
// on OK again in the fresh dialog that follows a system close.
TEST(Keyboard, EachWindowAppearsWithTheFocusOnItsFirstControl) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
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
    HWND dlg = WaitForDialog(app);
    ASSERT_TRUE(dlg);
    HWND ok = driver::Item(dlg, IDC_COMMOK);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(FocusReaches(dlg, ok));
    if (s.key)
      driver::PressKey(s.key);
    else
      PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectSuccessText(WaitForRunEnd(m));
    EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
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
TEST(Keyboard, WholeConversionsByKeyboardAlone) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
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
    const std::wstring in = dir + L"\\list" + std::to_wstring(n) + L".txt";
    const std::wstring out = dir + L"\\词库" + std::to_wstring(n++) + L".dic";
    ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(run.list)));

    ASSERT_TRUE(TabTo(m.hwnd, inPath, 12));
    ASSERT_TRUE(TypeInto(inPath, in));
    ASSERT_TRUE(TabTo(m.hwnd, outPath, 1));
    ASSERT_TRUE(TypeInto(outPath, out));
    ASSERT_TRUE(TabTo(m.hwnd, go, 1));
    driver::PressKey(VK_RETURN);
    HWND dlg = WaitForDialog(app);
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
    ExpectSuccessText(WaitForRunEnd(m));
    EXPECT_FALSE(IsWindowVisible(dlg)) << "Enter did not confirm the dialog";
    EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(run.dictionary));
    selected = run.visited.back();
  }
}

namespace {

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// A choice in the system menu, as the menu sends it; returns once handled.
void SystemCommand(const Main& m, unsigned id) {
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutW(m.hwnd, WM_SYSCOMMAND, id, 0, SMTO_ABORTIFHUNG, 10000, &result));
}

// A list with words that read differently by character and as wholes, a
// word with a letter, one with a character outside GBK and one the engines
// spell their own way; UTF-8 with its mark, CR LF between words.
std::string FormatsList() {
  return "\xEF\xBB\xBF" + driver::Utf8(L"行政\r\n银行\r\n中国\r\n重庆\r\n长大\r\n中a国\r\n\U00020000中\r\n略\r\n女儿");
}

// Rime's header carries the day of the conversion.
std::string WithoutVersionLine(std::string bytes) {
  const size_t at = bytes.find("\nversion: ");
  if (at != std::string::npos) bytes.erase(at + 1, bytes.find('\n', at + 1) - at);
  return bytes;
}

uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

void Zero(std::string& bytes, size_t at, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes.at(at + i) = '\0';
}

// The file with the moments of its making zeroed, and only those: Rime's
// day, the .dat header's Unix time (at 0x20) and each record's time (12
// bytes into it), the zip's file time and date in the local header and the
// central directory. A file not laid out as its format says is returned as
// it is, to differ.
std::string WithoutTimes(const std::string& bytes, Profile profile) {
  std::string out = bytes;
  try {
    switch (profile) {
      case Profile::Rime: return WithoutVersionLine(bytes);
      case Profile::Microsoft: {
        if (bytes.compare(0, 8, "mschxudp") != 0) return bytes;
        const uint32_t records = U32At(bytes, 0x14), count = U32At(bytes, 0x1C);
        Zero(out, 0x20, 4);
        for (uint32_t i = 0; i < count; ++i) Zero(out, records + U32At(bytes, 0x40 + 4 * i) + 12, 4);
        return out;
      }
      case Profile::Gboard: {
        if (bytes.size() < 22 || bytes.compare(0, 4, "PK\3\4") != 0) return bytes;
        const size_t end = bytes.size() - 22;  // no archive comment
        if (bytes.compare(end, 4, "PK\5\6") != 0) return bytes;
        const size_t central = U32At(bytes, end + 16);
        if (bytes.compare(central, 4, "PK\1\2") != 0) return bytes;
        Zero(out, 10, 4);
        Zero(out, central + 12, 4);
        return out;
      }
      default: return bytes;
    }
  } catch (const std::out_of_range&) {
    return bytes;
  }
}

// What lorvane-cli writes for the list with the window's default separator.
std::string CliDictionary(const std::wstring& list, const std::wstring& out, const std::wstring& profile, bool phrase) {
  const std::wstring args =
      L"-s enter -p " + profile + (phrase ? L" -r phrase" : L" -r char") + L" \"" + list + L"\" \"" + out + L"\"";
  const DWORD code = driver::RunToEnd(driver::OwnFolder() + L"\\lorvane-cli.exe", args);
  EXPECT_EQ(code, 0u) << driver::Utf8(args);
  return ReadOrEmpty(out);
}

// One run of the window: both paths, GO, the separator dialog's OK.
std::wstring RunWindow(const Lorvane& app, const Main& m, const std::wstring& in, const std::wstring& out) {
  driver::SetText(m.Item(IDC_TEXTINPATH), in);
  driver::SetText(m.Item(IDC_TEXTOUTPATH), out);
  driver::Click(m.Item(IDC_CMDGO));
  HWND dlg = WaitForDialog(app);
  if (!dlg) return L"<no separator dialog>";
  driver::Click(driver::Item(dlg, IDC_COMMOK));
  return WaitForRunEnd(m);
}

struct FormatRun {
  size_t format;  // in the core's profile table
  bool phrase;    // whole-word readings
  bool chosen;    // the readings chosen in the menu, not the format's default
};

std::vector<FormatRun> FormatRuns() {
  std::vector<FormatRun> runs;
  for (size_t i = 0; i < Profiles().size(); ++i) {
    const bool byDefault = DefaultReadings(Profiles()[i].profile) == ReadingMode::Phrase;
    runs.push_back({i, byDefault, false});
    runs.push_back({i, !byDefault, true});
  }
  return runs;
}

class WindowFormats : public ::testing::TestWithParam<FormatRun> {};

}  // namespace

// Each format of the system menu, with its default readings and with the
// other ones: the window writes the bytes lorvane-cli writes for the same
// list (the moments of making aside: WithoutTimes).
TEST_P(WindowFormats, WritesWhatTheCliWrites) {
  const FormatRun& run = GetParam();
  const ProfileInfo& format = Profiles()[run.format];
  const std::wstring dir = driver::NewTempFolder(L"formats");
  const std::wstring in = dir + L"\\词条.txt", name = L"\\lorvane_words" + Wide(format.extension);
  ASSERT_TRUE(driver::WriteBytes(in, FormatsList()));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\window").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\cli").c_str(), nullptr));

  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  SystemCommand(m, tk::ChoiceId(IDM_PROFILE, run.format));
  if (run.chosen) SystemCommand(m, run.phrase ? IDM_READINGS_PHRASE : IDM_READINGS_CHAR);
  ExpectSuccessText(RunWindow(app, m, in, dir + L"\\window" + name));
  const std::string written = ReadOrEmpty(dir + L"\\window" + name);
  // Files that carry their time are made again in a later second (and a
  // later two seconds, the zip's step), so that only the times may differ.
  const bool timed = format.profile == Profile::Microsoft || format.profile == Profile::Gboard;
  if (timed) Sleep(2100);
  const std::string expected = CliDictionary(in, dir + L"\\cli" + name, Wide(format.name), run.phrase);
  ASSERT_FALSE(expected.empty());
  if (timed) {
    EXPECT_NE(written, expected) << "the files carry no time of their making";
  }
  EXPECT_EQ(WithoutTimes(written, format.profile), WithoutTimes(expected, format.profile));
}

INSTANTIATE_TEST_SUITE_P(Menu, WindowFormats, ::testing::ValuesIn(FormatRuns()),
                         [](const ::testing::TestParamInfo<FormatRun>& param) {
                           const std::u16string wide = Profiles()[param.param.format].name;
                           std::string name(wide.begin(), wide.end());  // ASCII
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name + (param.param.phrase ? "_phrase" : "_char") +
                                  (param.param.chosen ? "_chosen" : "");
                         });

namespace {

// The open popup menus of the program, the system menu first, each
// submenu after the menu it opens from (to its right).
std::vector<HWND> OpenMenus(const Lorvane& app) {
  // Each place read once: a menu may close meanwhile.
  std::vector<std::pair<LONG, HWND>> placed;
  for (HWND menu : app.TopWindows(L"#32768")) {
    RECT r{};
    if (GetWindowRect(menu, &r)) placed.emplace_back(r.left, menu);
  }
  std::sort(placed.begin(), placed.end());
  std::vector<HWND> menus;
  for (const auto& place : placed) menus.push_back(place.second);
  return menus;
}

// The items of an open popup menu of `count` items of one height that carry
// a mark: the rows of the mark column, left of the texts, holding anything
// but the row's own background (the highlight on the selected item).
std::vector<int> MarkedItems(HWND popup, int count) {
  RECT client{};
  POINT origin{0, 0};
  if (!GetClientRect(popup, &client) || !ClientToScreen(popup, &origin)) return {-1};  // closed meanwhile
  // Inside the menu's frame, up to the texts.
  const int frame = 3, column = GetSystemMetrics(SM_CXMENUCHECK);
  const RECT area{origin.x + frame, origin.y + frame, origin.x + frame + column, origin.y + client.bottom - frame};
  std::vector<COLORREF> pixels;
  if (!driver::ScreenPixels(area, pixels)) return {-1};
  const int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<int> marked;
  for (int y = 0; y < h; ++y) {
    const COLORREF* row = &pixels[static_cast<size_t>(y) * w];
    // The row's background: its most frequent colour.
    COLORREF background = row[0];
    int best = 0;
    for (int x = 0; x < w; ++x) {
      const int n = static_cast<int>(std::count(row, row + w, row[x]));
      if (n > best) best = n, background = row[x];
    }
    if (std::count(row, row + w, background) == w) continue;
    const int item = y * count / h;
    if (std::find(marked.begin(), marked.end(), item) == marked.end()) marked.push_back(item);
  }
  return marked;
}

// Waits for the open submenu to show its mark on `item` alone (it may not
// have painted yet), then reports what it shows.
::testing::AssertionResult MarkOn(const Lorvane& app, int count, int item) {
  std::vector<int> marked;
  driver::WaitUntil(
      [&] {
        const std::vector<HWND> menus = OpenMenus(app);
        if (menus.size() < 2) return false;
        marked = MarkedItems(menus.back(), count);
        return marked == std::vector<int>{item};
      },
      5000);
  if (marked == std::vector<int>{item}) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "marks on items";
  for (int i : marked) failure << " " << i;
  return failure << ", expected on " << item << " alone";
}

// Opens the system menu as Alt+Space does, then with real keys goes to the
// last item but `fromEnd` and opens its submenu.
::testing::AssertionResult OpenSubmenu(const Lorvane& app, const Main& m, int fromEnd) {
  PostMessageW(m.hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  if (!driver::WaitUntil([&] { return OpenMenus(app).size() == 1; }, 5000))
    return ::testing::AssertionFailure() << "the system menu did not open";
  driver::PressKey(VK_END);
  for (int i = 0; i < fromEnd; ++i) driver::PressKey(VK_UP);
  driver::PressKey(VK_RIGHT);
  if (!driver::WaitUntil([&] { return OpenMenus(app).size() == 2; }, 5000))
    return ::testing::AssertionFailure() << "the submenu did not open";
  return ::testing::AssertionSuccess();
}

// Closes every open menu.
void CloseMenus(const Lorvane& app) {
  for (int i = 0; i < 4 && !OpenMenus(app).empty(); ++i) {
    driver::PressKey(VK_ESCAPE);
    driver::WaitUntil([&] { return OpenMenus(app).size() < 2; }, 2000);
  }
  driver::WaitUntil([&] { return OpenMenus(app).empty(); }, 5000);
}

constexpr int kFormatsFromEnd = 1, kReadingsFromEnd = 0;

}  // namespace

// The system menu by keyboard: its last two items open the formats (Google
// Pinyin's first and marked at start) and the readings (by character at
// start); a format picked there is marked and brings its default readings,
// readings picked there are marked, and GO writes what was picked.
TEST(Formats, SystemMenuByKeyboardMarksTheChoice) {
  const std::vector<ProfileInfo>& table = Profiles();
  const int formats = static_cast<int>(table.size()), rime = 2;
  ASSERT_EQ(table[rime].profile, Profile::Rime);
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  ASSERT_TRUE(FocusReaches(m.hwnd, driver::Item(m.hwnd, IDC_BROWSEOPEN)));

  ASSERT_TRUE(OpenSubmenu(app, m, kFormatsFromEnd));
  EXPECT_TRUE(MarkOn(app, formats, 0)) << "formats at start";
  // The submenu opens on its first item: down to Rime, Enter.
  for (int i = 0; i < rime; ++i) driver::PressKey(VK_DOWN);
  driver::PressKey(VK_RETURN);
  ASSERT_TRUE(driver::WaitUntil([&] { return OpenMenus(app).empty(); }));

  ASSERT_TRUE(OpenSubmenu(app, m, kFormatsFromEnd));
  EXPECT_TRUE(MarkOn(app, formats, rime)) << "formats after Rime was picked";
  CloseMenus(app);
  ASSERT_TRUE(OpenSubmenu(app, m, kReadingsFromEnd));
  EXPECT_TRUE(MarkOn(app, 2, 1)) << "Rime's default readings: whole words";
  driver::PressKey(VK_RETURN);  // on the first item: by character
  ASSERT_TRUE(driver::WaitUntil([&] { return OpenMenus(app).empty(); }));
  ASSERT_TRUE(OpenSubmenu(app, m, kReadingsFromEnd));
  EXPECT_TRUE(MarkOn(app, 2, 0)) << "readings after by character was picked";
  CloseMenus(app);

  const std::wstring dir = driver::NewTempFolder(L"menukeys");
  const std::wstring in = dir + L"\\词条.txt";
  ASSERT_TRUE(driver::WriteBytes(in, FormatsList()));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\cli").c_str(), nullptr));
  ExpectSuccessText(RunWindow(app, m, in, dir + L"\\lorvane_words.dict.yaml"));
  const std::string expected = CliDictionary(in, dir + L"\\cli\\lorvane_words.dict.yaml", L"rime", false);
  EXPECT_EQ(WithoutVersionLine(ReadOrEmpty(dir + L"\\lorvane_words.dict.yaml")), WithoutVersionLine(expected));

  // Back to Google Pinyin: its readings by character again, and the design's
  // bytes.
  SystemCommand(m, tk::ChoiceId(IDM_PROFILE, 0));
  ASSERT_TRUE(OpenSubmenu(app, m, kFormatsFromEnd));
  EXPECT_TRUE(MarkOn(app, formats, 0));
  CloseMenus(app);
  const std::wstring out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));
  ExpectSuccessText(RunWindow(app, m, in, out));
  EXPECT_EQ(ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
}

// The choosers follow the format: Save offers its file type alone and puts
// its extension on a name typed without one; a word list chosen with Open
// names the dictionary after it with the format's extension.
TEST(Formats, ChoosersOfferTheFormatsFileType) {
  Lorvane app(LorvaneExe());
  const Main m = WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  const std::wstring dir = driver::NewTempFolder(L"formatchoosers");
  ASSERT_TRUE(driver::WriteBytes(dir + L"\\词条.txt", driver::Ansi(L"中国")));
  const std::vector<ProfileInfo>& table = Profiles();
  for (size_t i = 0; i < table.size(); ++i) {
    const ProfileInfo& format = table[i];
    SCOPED_TRACE(driver::Utf8(Wide(format.name)));
    SystemCommand(m, tk::ChoiceId(IDM_PROFILE, i));
    const std::wstring extension = Wide(format.extension);

    driver::Click(driver::Item(m.hwnd, IDC_BROWSESAVE));
    HWND save = driver::FileDialog(app, L"保存");
    ASSERT_TRUE(save);
    EXPECT_EQ(driver::ComboItems(driver::FileTypeBox(save)), std::vector<std::wstring>{Wide(format.fileType)});
    driver::SetText(driver::FileNameBox(save), dir + L"\\词库" + std::to_wstring(i));
    CloseFileDialog(save, IDOK, m);
    EXPECT_EQ(driver::Text(m.Item(IDC_TEXTOUTPATH)), dir + L"\\词库" + std::to_wstring(i) + extension);

    driver::Click(driver::Item(m.hwnd, IDC_BROWSEOPEN));
    HWND open = driver::FileDialog(app, L"打开");
    ASSERT_TRUE(open);
    EXPECT_EQ(driver::ComboItems(driver::FileTypeBox(open)), std::vector<std::wstring>{L"词条文件"});
    driver::SetText(driver::FileNameBox(open), dir + L"\\词条.txt");
    CloseFileDialog(open, IDOK, m);
    EXPECT_EQ(driver::Text(m.Item(IDC_TEXTOUTPATH)), dir + L"\\词条.txt" + extension);
  }
}

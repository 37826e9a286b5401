/*
 * Shared helpers for the end-to-end tests that drive a running Lorvane.exe through Win32 calls.
 * They convert twips to this screen's pixels, read and check the main window's and dialogs' state,
 * and move the focus by real keys and clicks. Most waits poll with driver::WaitUntil under a time
 * limit rather than sleeping. The CLI and Rime helpers produce reference bytes that the window's
 * output is compared against.
 */
#include "WindowTest_win.h"

#include <algorithm>

#include "Profiles.h"
#include "Toolkit.h"

namespace e2e {

std::wstring LorvaneExe() { return driver::OwnFolder() + L"\\Lorvane.exe"; }

// Takes the horizontal DPI of the screen's device context and releases the context before
// converting.
int Px(double twips) {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return tk::TwipsToPixels(twips, dpi);
}

// Widens each UTF-16 unit to one wchar_t, so surrogate pairs pass through as two units.
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

void ExpectSuccessText(const std::wstring& status) {
  const std::wstring ok = driver::kRunOk;
  EXPECT_TRUE(driver::StartsWith(status, ok)) << driver::Utf8(status);
  // At least one character must sit between the fixed part and the final ')', or the substr below
  // would be empty. With ok plus "x)", the size is ok.size()+2, which passes.
  ASSERT_GT(status.size(), ok.size() + 1);
  EXPECT_EQ(status.back(), L')');
  // Takes the part between the fixed text and the closing ')'.
  const std::wstring when = status.substr(ok.size(), status.size() - ok.size() - 1);
  EXPECT_NE(when.find(L' '), std::wstring::npos) << "date, a space, the time: " << driver::Utf8(when);
  EXPECT_NE(when.find(L':'), std::wstring::npos) << driver::Utf8(when);
}

RunFiles WriteRunList(const std::wstring& dir, int n, const std::wstring& text) {
  // The dictionary path is only named here and is never created; its non-ASCII file name exercises
  // wide paths.
  RunFiles files{dir + L"\\list" + std::to_wstring(n) + L".txt", dir + L"\\词库" + std::to_wstring(n) + L".dic"};
  // Converts to the ANSI code page before writing, so the list depends on the machine's code page.
  if (!driver::WriteBytes(files.list, driver::Ansi(text))) files.list.clear();
  return files;
}

Selection ReadSelection(HWND dlg) {
  // Reads the text before scanning the options, and starts with -1 so that no checked option is
  // reported as such.
  Selection s{-1, false, driver::Text(GetDlgItem(dlg, IDC_TEXTHIF))};
  for (int i = 0; i < 6; ++i)
    if (driver::Checked(Option(dlg, i))) {
      // If two options are checked, the test fails, but the later index is kept.
      EXPECT_EQ(s.option, -1) << "two options selected";
      s.option = i;
    }
  s.texthifEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_TEXTHIF)) != FALSE;
  return s;
}

// Relies on the six option ids being consecutive from IDC_OPTION1.
HWND Option(HWND dlg, int index) { return GetDlgItem(dlg, IDC_OPTION1 + index); }

// width and height are in twips. For example, width 1455 expects a client width of Px(1415) and
// the button at Px(-20) inside it.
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
  // Treats the RECT as two POINTs, so the screen rectangle becomes the box's client coordinates.
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, Px(-20));
  EXPECT_EQ(r.top, Px(-20));
  EXPECT_EQ(r.right - r.left, Px(width));
  EXPECT_EQ(r.bottom - r.top, Px(height));
}

bool TabTo(HWND window, HWND target, int steps, bool shift) {
  for (int i = 0; i < steps; ++i) {
    // Checked before each key, so a focus already on the target costs no key.
    if (driver::Focus(window) == target) return true;
    HWND before = driver::Focus(window);
    driver::PressKey(VK_TAB, shift);
    // If the focus does not move within 5 s, the key still counts toward steps.
    driver::WaitUntil([&] { return driver::Focus(window) != before; }, 5000);
  }
  return driver::Focus(window) == target;
}

bool FocusByClick(HWND window, HWND control) {
  // Up to three clicks, each given 3 s to move the focus.
  for (int attempt = 0; attempt < 3; ++attempt) {
    driver::MouseClick(control);
    if (driver::WaitUntil([&] { return driver::Focus(window) == control; }, 3000)) return true;
  }
  return false;
}

::testing::AssertionResult FocusReaches(HWND window, HWND control) {
  if (driver::WaitUntil([&] { return driver::Focus(window) == control; }, 5000)) return ::testing::AssertionSuccess();
  HWND focus = driver::Focus(window);
  // A null focus is reported as control 0.
  return ::testing::AssertionFailure() << "the focus is on control " << (focus ? GetDlgCtrlID(focus) : 0)
                                       << ", not on control " << GetDlgCtrlID(control);
}

::testing::AssertionResult TypeInto(HWND box, const std::wstring& text) {
  driver::TypeText(text);
  std::wstring now;
  // now keeps the last text read, so the failure message shows what the box held when time ran
  // out.
  if (driver::WaitUntil([&] { return (now = driver::Text(box)) == text; }, 5000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the box holds \"" << driver::Utf8(now) << "\"";
}

void CloseFileDialog(HWND dlg, int button, const Main& m) {
  HWND b = driver::Item(dlg, button, L"Button");
  // A fatal assertion returns only from this helper; the calling test keeps running.
  ASSERT_TRUE(b) << "no button " << button;
  driver::Click(b);
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dlg) && IsWindowEnabled(m.hwnd); }));
  // Answered once the click handler has returned.
  driver::Text(m.Item(IDC_TEXTINPATH));
}

void SystemCommand(const Main& m, unsigned id) {
  DWORD_PTR result = 0;
  // Blocks until the window procedure returns, or fails after 10 s or if the window hangs.
  ASSERT_TRUE(SendMessageTimeoutW(m.hwnd, WM_SYSCOMMAND, id, 0, SMTO_ABORTIFHUNG, 10000, &result));
}

std::string FormatsList() {
  return "\xEF\xBB\xBF" + driver::Utf8(L"行政\r\n银行\r\n中国\r\n重庆\r\n长大\r\n中a国\r\n\U00020000中\r\n略\r\n女儿");
}

std::string WithoutVersionLine(std::string bytes) {
  const size_t at = bytes.find("\nversion: ");
  // Erases from just after the newline through the next newline. For "a\nversion: 1\nb", at is 1,
  // the next newline is at 12, and erase(2, 11) leaves "a\nb". With no later newline, everything
  // to the end goes.
  if (at != std::string::npos) bytes.erase(at + 1, bytes.find('\n', at + 1) - at);
  return bytes;
}

std::string FormatTestName(size_t index) {
  const std::u16string wide = lorvane::Profiles()[index].name;
  // Narrows each UTF-16 unit to a char; '-' is then replaced because gtest parameter names allow
  // only letters, digits and '_'.
  std::string name(wide.begin(), wide.end());
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::string CliDictionary(const std::wstring& list, const std::wstring& out, const std::wstring& profile, bool phrase) {
  const std::wstring args =
      L"-s enter -p " + profile + (phrase ? L" -r phrase" : L" -r char") + L" \"" + list + L"\" \"" + out + L"\"";
  std::string said;
  // Waits up to 60 s, capturing the CLI's output in said for the failure message.
  const DWORD code = driver::RunToEnd({driver::OwnFolder() + L"\\lorvane-cli.exe", args}, 60000, &said);
  EXPECT_EQ(code, 0u) << driver::Utf8(args) << ": " << said;
  // Returns empty if the CLI wrote nothing, so a failed run shows as a content mismatch as well as
  // a nonzero code.
  return driver::ReadOrEmpty(out);
}

}  // namespace e2e

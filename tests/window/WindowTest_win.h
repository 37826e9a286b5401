// What the end-to-end tests of Lorvane.exe share: the program beside them,
// twips on this screen, the success text, the separator dialog's selection,
// the flat look's clipped buttons, the focus and the file choosers.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ControlIds.h"
#include "Driver_win.h"
#include "Run_win.h"
#include "Toolkit.h"

namespace e2e {

namespace tk = lorvane::tk;

using driver::Lorvane;
using driver::Main;

std::wstring LorvaneExe();
// Twips in pixels at the screen's DPI, as the program converts them.
int Px(double twips);
std::wstring Wide(const std::u16string& s);

// A test with Lorvane.exe started and its main window shown, closed at the
// end if it still runs.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m = driver::WaitForMain(app);
    ASSERT_TRUE(m.hwnd) << "no visible main window";
  }
  Lorvane app{LorvaneExe()};
  Main m;
};

// One program for all the cases of a table that only read what it shows.
template <typename Param>
class SharedWindowTest : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() {
    app_ = new Lorvane(LorvaneExe());
    main_ = driver::WaitForMain(*app_);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(main_.hwnd) << "no visible main window"; }
  static inline Lorvane* app_ = nullptr;
  static inline Main main_;
};

// Stage 4's text: the fixed part, a date and time, ")".
void ExpectSuccessText(const std::wstring& status);

// A run's word list, written in the ANSI code page, and the dictionary to
// write, the n-th of a test's in `dir`; the list's path is empty when it
// cannot be written.
struct RunFiles {
  std::wstring list, dictionary;
};
RunFiles WriteRunList(const std::wstring& dir, int n, const std::wstring& text);

// The separator dialog's option that is checked (-1: none) and its text box.
struct Selection {
  int option;
  bool texthifEnabled;
  std::wstring texthif;
};
Selection ReadSelection(HWND dlg);
HWND Option(HWND dlg, int index);

// A button given the flat look: it keeps its size, at (-20, -20) twips in a
// borderless box of its own 40 twips smaller, which the form's dialog keys
// walk into.
void ExpectClipped(HWND button, int width, int height);

// Tab and Shift+Tab until `target` has the focus, at most `steps` keys.
bool TabTo(HWND window, HWND target, int steps, bool shift = false);
// A real click into `control` until it has the focus: the first click can
// be overtaken by the window's own activation when a modal window has just
// closed.
bool FocusByClick(HWND window, HWND control);
// Waits for `control` to take the focus in its window's thread; otherwise
// says which control holds it (0: none, or the window itself).
::testing::AssertionResult FocusReaches(HWND window, HWND control);
// Types `text` into the focused text box, which Tab has filled with a
// selection of its whole text, and waits for the box to hold exactly it.
::testing::AssertionResult TypeInto(HWND box, const std::wstring& text);

// Clicks the file dialog's button (IDOK or IDCANCEL) and waits for the
// dialog and the Browse handler to finish: the main window takes input
// again.
void CloseFileDialog(HWND dlg, int button, const Main& m);

// A choice in the system menu, as the menu sends it; returns once handled.
void SystemCommand(const Main& m, unsigned id);

// A list with words that read differently by character and as wholes, a
// word with a letter, one with a character outside GBK and one the engines
// spell their own way; UTF-8 with its mark, CR LF between words.
std::string FormatsList();
// Rime's header carries the day of the conversion.
std::string WithoutVersionLine(std::string bytes);
// A test name for a format of the core's profile table: its own name,
// ASCII, with '_' for '-'.
std::string FormatTestName(size_t index);
// What lorvane-cli writes for the list with the window's default separator.
std::string CliDictionary(const std::wstring& list, const std::wstring& out, const std::wstring& profile, bool phrase);

}  // namespace e2e

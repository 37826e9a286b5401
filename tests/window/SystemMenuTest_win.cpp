// The window's system menu (Alt+Space) by keyboard, under Wine and Xvfb: its
// dictionary formats and readings, the choice marked, and GO writing what
// was picked.
#include <algorithm>
#include <utility>
#include <vector>

#include "Profiles.h"
#include "Toolkit.h"
#include "WindowTest_win.h"

namespace e2e {
namespace {

class SystemMenu : public WindowTest {};

using lorvane::Profile;
using lorvane::ProfileInfo;
using lorvane::Profiles;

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

// The system menu by keyboard: its last two items open the formats (Google
// Pinyin's first and marked at start) and the readings (by character at
// start); a format picked there is marked and brings its default readings,
// readings picked there are marked, and GO writes what was picked.
TEST_F(SystemMenu, ByKeyboardMarksTheChoice) {
  const std::vector<ProfileInfo>& table = Profiles();
  const int formats = static_cast<int>(table.size()), rime = 2;
  ASSERT_EQ(table[rime].profile, Profile::Rime);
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
  ExpectSuccessText(driver::RunWindow(app, m, in, dir + L"\\lorvane_words.dict.yaml"));
  const std::string expected = CliDictionary(in, dir + L"\\cli\\lorvane_words.dict.yaml", L"rime", false);
  EXPECT_EQ(WithoutVersionLine(driver::ReadOrEmpty(dir + L"\\lorvane_words.dict.yaml")), WithoutVersionLine(expected));

  // Back to Google Pinyin: its readings by character again, and the design's
  // bytes.
  SystemCommand(m, tk::ChoiceId(IDM_PROFILE, 0));
  ASSERT_TRUE(OpenSubmenu(app, m, kFormatsFromEnd));
  EXPECT_TRUE(MarkOn(app, formats, 0));
  CloseMenus(app);
  const std::wstring out = dir + L"\\out.dic";
  ASSERT_TRUE(driver::WriteBytes(in, driver::Ansi(L"中国\r\n词语")));
  ExpectSuccessText(driver::RunWindow(app, m, in, out));
  EXPECT_EQ(driver::ReadOrEmpty(out), driver::Ansi(L"中国 zhong guo\r\n词语 ci yu"));
}

}  // namespace
}  // namespace e2e

#include "FrmChoose_win.h"

#include "ControlIds.h"
#include "XPstyle_win.h"

namespace {
constexpr double kOptionPoints = 9;
constexpr double kTexthifPoints = 7.5;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// No icon in the caption; Tab walks through the controls.
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

std::wstring Wide(const char16_t* s) {
  const std::u16string u(s);
  return std::wstring(u.begin(), u.end());
}
}  // namespace

FrmChoose::FrmChoose() {
  CreateForm(LORVANE_FRMCHOOSE_CLASS, L"选择间隔符", kStyle, kExStyle, 2085, 3480, nullptr, nullptr);

  // Created in tab order: CommOK, Space, Enter, CR, LF, User, Texthif, Tab.
  // WS_GROUP on the first option ends CommOK's group, so the arrow keys
  // leave OK where it is; among the options PreviewKey moves, and Select
  // keeps which one is selected.
  commOK_ = &AddButton(L"CommOK", IDC_COMMOK, L"OK", 240, 3000, 1575, 375, kOptionPoints, BS_DEFPUSHBUTTON | WS_GROUP);
  const float tops[frmchoose::kOptionCount] = {240, 600, 960, 1320, 1680, 2040};
  auto addOption = [&](int i) {
    const std::wstring name = L"Option1(" + std::to_wstring(i) + L")";
    option1_[i] = &AddOption(name.c_str(), IDC_OPTION1 + i, Wide(frmchoose::kCaptions[i]).c_str(), 240, tops[i], 1575,
                             255, kOptionPoints);
  };
  for (int i : {0, 1, 3, 4, 5}) addOption(i);
  texthif_ = &AddTextBox(L"Texthif", IDC_TEXTHIF, Wide(frmchoose::kTexthifDefault).c_str(), 480, 2400, 1215, 270,
                         kTexthifPoints);
  addOption(2);
  SetWindowLongPtrW(option1_[0]->hwnd, GWL_STYLE, GetWindowLongPtrW(option1_[0]->hwnd, GWL_STYLE) | WS_GROUP);

  Select(frmchoose::kDefaultOption);

  // Load step.
  StyleButton(*this, *commOK_);
  StyleTextBox(*this, *texthif_);

  // Start-up placement: centred on the screen.
  RECT r;
  GetWindowRect(hwnd_, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmChoose::Select(int index) {
  for (int i = 0; i < frmchoose::kOptionCount; ++i) {
    HWND option = option1_[i]->hwnd;
    SendMessageW(option, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab reaches the group at its selected option, as in any dialog.
    LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
    style = i == index ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(option, GWL_STYLE, style);
  }
  EnableWindow(texthif_->hwnd, index == frmchoose::kUserOption);
}

bool FrmChoose::PreviewKey(HWND control, WPARAM key) {
  // The arrow keys move through the options in index order, which is their
  // order on the screen (the tab order puts "Tab" last and Texthif before
  // it), wrapping at both ends, and select the option moved to as a click
  // does: the system only moves the focus among plain option buttons.
  const int step = key == VK_DOWN || key == VK_RIGHT ? 1 : key == VK_UP || key == VK_LEFT ? -1 : 0;
  if (step == 0) return false;
  for (int i = 0; i < frmchoose::kOptionCount; ++i) {
    if (option1_[i]->hwnd != control) continue;
    const int next = (i + step + frmchoose::kOptionCount) % frmchoose::kOptionCount;
    Select(next);
    SetFocus(option1_[next]->hwnd);
    return true;
  }
  return false;
}

std::u16string FrmChoose::FChoosed() const {
  std::array<bool, frmchoose::kOptionCount> selected{};
  for (int i = 0; i < frmchoose::kOptionCount; ++i)
    selected[i] = SendMessageW(option1_[i]->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  const std::wstring text = Text(*texthif_);
  return frmchoose::FChoosed(selected, std::u16string(text.begin(), text.end()));
}

std::optional<std::u16string> FrmChoose::Ask(HWND disabled) {
  answer_.reset();
  ShowModal(disabled);
  return answer_;
}

void FrmChoose::Ok() {
  answer_ = FChoosed();
  // The main window is enabled before the dialog hides, so that it, and not
  // some other program, becomes the active window.
  if (disabled_) EnableWindow(disabled_, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
  // Wakes ShowModal's loop when the click came as a sent message.
  PostMessageW(nullptr, WM_NULL, 0, 0);
}

void FrmChoose::ShowModal(HWND disabled) {
  disabled_ = disabled;
  if (disabled_) EnableWindow(disabled_, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  MSG msg;
  while (hwnd_ && IsWindowVisible(hwnd_)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) ExitProcess(got == 0 ? static_cast<UINT>(msg.wParam) : 1);
    tk::DispatchOne(msg);
  }
  if (disabled_) {
    EnableWindow(disabled_, TRUE);
    SetActiveWindow(disabled_);
  }
  disabled_ = nullptr;
}

void FrmChoose::OnDestroyed() {
  if (disabled_) EnableWindow(disabled_, TRUE);
  PostMessageW(nullptr, WM_NULL, 0, 0);
}

LRESULT FrmChoose::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    const int id = LOWORD(wp);
    if (id == IDC_COMMOK) {
      Ok();
      return 0;
    }
    if (id >= IDC_OPTION1 && id < IDC_OPTION1 + frmchoose::kOptionCount) {
      Select(id - IDC_OPTION1);
      return 0;
    }
  }
  // WM_CLOSE goes on to DefWindowProc, which destroys the dialog: unloaded.
  return Form::HandleMessage(msg, wp, lp);
}

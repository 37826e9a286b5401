#include "FrmChoose_win.h"

#include "ControlIds.h"
#include "TextWide.h"
#include "XPstyle_win.h"

namespace lorvane {
namespace {
constexpr double kOptionPoints = 9;
constexpr double kTexthifPoints = 7.5;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// No icon in the caption; Tab walks through the controls.
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
}  // namespace

FrmChoose::FrmChoose() {
  CreateForm(LORVANE_FRMCHOOSE_CLASS, L"选择间隔符", kStyle, kExStyle, 2085, 3480, nullptr, nullptr);

  // Created in tab order: CommOK, Space, Enter, CR, LF, User, Texthif, Tab.
  // WS_GROUP on the first option ends CommOK's group, so the arrow keys
  // leave OK where it is; among the options PreviewKey moves, and Select
  // keeps which one is selected.
  tk::ButtonCreateArgs ok;
  ok.name = L"CommOK", ok.id = IDC_COMMOK, ok.text = L"OK", ok.bounds = {240, 3000, 1575, 375};
  ok.points = kOptionPoints, ok.style = BS_DEFPUSHBUTTON | WS_GROUP;
  commOK_ = &AddButton(ok);
  for (int i : {0, 1, 3, 4, 5}) AddSeparatorOption(i);
  tk::TextBoxCreateArgs texthif;
  texthif.name = L"Texthif", texthif.id = IDC_TEXTHIF, texthif.text = Wide(frmchoose::kTexthifDefault);
  texthif.bounds = {480, 2400, 1215, 270}, texthif.points = kTexthifPoints;
  texthif_ = &AddTextBox(texthif);
  AddSeparatorOption(2);
  SetWindowLongPtrW(option1_[0]->hwnd, GWL_STYLE, GetWindowLongPtrW(option1_[0]->hwnd, GWL_STYLE) | WS_GROUP);

  Select(frmchoose::kDefaultOption);

  // Load step.
  StyleButton(*this, *commOK_);
  StyleTextBox(*this, *texthif_);

  // Start-up placement: centred on the screen.
  CenterOnScreen(false);
}

void FrmChoose::AddSeparatorOption(int i) {
  static constexpr float kTops[frmchoose::kOptionCount] = {240, 600, 960, 1320, 1680, 2040};
  tk::OptionCreateArgs args;
  args.name = L"Option1(" + std::to_wstring(i) + L")";
  args.id = IDC_OPTION1 + i, args.text = Wide(frmchoose::kCaptions[i]);
  args.bounds = {240, kTops[i], 1575, 255}, args.points = kOptionPoints;
  option1_[i] = &AddOption(args);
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
  return frmchoose::FChoosed(selected, U16(Text(*texthif_)));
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

}  // namespace lorvane

#include "Mainfrm_win.h"

#include <shellapi.h>

#include <iterator>

#include "AnsiCodePage.h"
#include "ControlIds.h"
#include "DictionaryFile.h"
#include "HalvikBinding.h"
#include "ListEncoding.h"
#include "LocalDateTime.h"
#include "OpenSaveDlg.h"
#include "ProgramInfo.h"
#include "TextWide.h"
#include "VersionLine.h"
#include "WordList.h"
#include "XPstyle_win.h"

namespace lorvane {
namespace {
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed single, no maximise
constexpr double kPathPoints = 12;
constexpr COLORREF kLabelGreen = RGB(0, 64, 0);
constexpr COLORREF kPathGrey = RGB(128, 128, 128);

// The readings group, in menu order from IDM_READINGS.
struct ReadingsChoice {
  ReadingMode mode;
  const wchar_t* text;
};
constexpr ReadingsChoice kReadings[] = {
    {ReadingMode::Char, L"逐字（拼音库）"},
    {ReadingMode::Phrase, L"整词"},
};

// The window's buttons, path fields and their labels all use kPathPoints.
tk::ButtonCreateArgs Button(const wchar_t* name, int id, const wchar_t* text, const tk::Bounds& bounds) {
  tk::ButtonCreateArgs args;
  args.name = name, args.id = id, args.text = text, args.bounds = bounds;
  args.points = kPathPoints;
  return args;
}

tk::TextBoxCreateArgs PathField(const wchar_t* name, int id, float top) {
  tk::TextBoxCreateArgs args;
  args.name = name, args.id = id, args.bounds = {600, top, 6495, 375};
  args.points = kPathPoints;
  return args;
}

tk::LabelCreateArgs PathLabel(const wchar_t* name, int id, const wchar_t* caption, float top) {
  tk::LabelCreateArgs args;
  args.name = name, args.id = id, args.text = caption, args.bounds = {600, top, 1440, 315};
  args.points = kPathPoints, args.color = kLabelGreen, args.autoSize = true;
  return args;
}

// A rule across the window at `top`.
tk::LineCreateArgs Rule(const wchar_t* name, float top) {
  tk::LineCreateArgs args;
  args.name = name, args.x1 = 240, args.y1 = top, args.x2 = 9480, args.y2 = top;
  return args;
}
}  // namespace

Mainfrm::Mainfrm() {
  HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_LORVANE), IMAGE_ICON, 0, 0,
                                             LR_DEFAULTSIZE | LR_SHARED));
  CreateForm(LORVANE_MAINFRM_CLASS, L"Lorvane", kStyle, 0, 9645, 6420, icon, nullptr);

  AddDrawnControls();
  AddWindowedControls();
  AddFormatMenu();
}

// Bottom first: the picture under everything, then the labels and lines in
// the window's design order.
void Mainfrm::AddDrawnControls() {
  tk::ImageCreateArgs image;
  image.name = L"Image1";
  image.resourceId = IDR_IMAGE1;
  AddImage(image);
  tk::LabelCreateArgs info;
  info.name = L"labInfo";
  info.id = IDC_LABINFO;
  info.text = L"[1/3]正在转换文件";
  info.bounds = {4080, 3240, 1485, 255};
  info.autoSize = true;
  labInfo_ = &AddLabel(info);
  AddLine(Rule(L"Line2", 3600));
  AddLabel(PathLabel(L"Label1", IDC_LABEL1, L"选择词条文件", 3720));
  AddLabel(PathLabel(L"Label2", IDC_LABEL2, L"设置保存路径", 4680));
  AddLine(Rule(L"Line1", 5640));
}

// In tab order: the Browse buttons, the path fields, then the bottom row.
void Mainfrm::AddWindowedControls() {
  AddButton(Button(L"BrowseOpen", IDC_BROWSEOPEN, L"Browse", {7560, 4080, 1455, 425}));
  AddButton(Button(L"BrowseSave", IDC_BROWSESAVE, L"Browse", {7560, 5040, 1455, 425}));
  textInPath_ = &AddTextBox(PathField(L"TextInPath", IDC_TEXTINPATH, 4080));
  textOutPath_ = &AddTextBox(PathField(L"TextOutPath", IDC_TEXTOUTPATH, 5040));
  SetColor(*textInPath_, kPathGrey);
  SetColor(*textOutPath_, kPathGrey);
  AddButton(Button(L"cmdGo", IDC_CMDGO, L"GO", {7560, 5880, 1455, 375}));
  AddButton(Button(L"cmdAbout", IDC_CMDABOUT, L"About", {3960, 5880, 1455, 375}));
  AddButton(Button(L"cmdHP", IDC_CMDHP, L"homepage", {2280, 5880, 1455, 375}));
  AddButton(Button(L"cmdNew", IDC_CMDNEW, L"new", {600, 5880, 1455, 375}));
  AddButton(Button(L"cmdExit", IDC_CMDEXIT, L"Exit", {5640, 5880, 1455, 375}));
}

// The formats as the core lists them, its own first; the readings start at
// the chosen format's default.
void Mainfrm::AddFormatMenu() {
  std::vector<std::wstring> formats, readings;
  for (const ProfileInfo& info : Profiles()) formats.push_back(Wide(info.display));
  for (const ReadingsChoice& choice : kReadings) readings.push_back(choice.text);
  formatMenu_ = AddSystemChoices(L"词库格式", formats, IDM_PROFILE);
  readingsMenu_ = AddSystemChoices(L"读音", readings, IDM_READINGS);
  run_.profile = Profiles().front().profile;
  run_.readings = DefaultReadings(run_.profile);
  ShowChoices();
}

bool Mainfrm::OnSystemChoice(WPARAM command) {
  const std::vector<ProfileInfo>& table = Profiles();
  if (const int i = tk::ChoiceIndex(command, IDM_PROFILE, table.size()); i >= 0) {
    run_.profile = table[i].profile;
    run_.readings = DefaultReadings(run_.profile);
  } else if (const int k = tk::ChoiceIndex(command, IDM_READINGS, std::size(kReadings)); k >= 0) {
    run_.readings = kReadings[k].mode;
  } else {
    return false;
  }
  ShowChoices();
  return true;
}

void Mainfrm::ShowChoices() {
  const size_t format = static_cast<size_t>(&InfoOf(run_.profile) - Profiles().data());
  CheckChoice(formatMenu_, IDM_PROFILE, Profiles().size(), format);
  size_t k = 0;
  while (k + 1 < std::size(kReadings) && kReadings[k].mode != run_.readings) ++k;
  CheckChoice(readingsMenu_, IDM_READINGS, std::size(kReadings), k);
}

void Mainfrm::Load() {
  StyleLine(*this, Find(L"Line1"));
  StyleLine(*this, Find(L"Line2"));
  StyleTextBox(*this, *textInPath_);
  StyleTextBox(*this, *textOutPath_);
  StyleButton(*this, Find(L"BrowseOpen"));
  StyleButton(*this, Find(L"BrowseSave"));

  // The program's first call into Halvik.dll, which loads it; MAJOR's bytes
  // are text in the ANSI code page.
  const std::u16string libraryVersion = AnsiToText(TheHalvik().Major());
  SetCaption(*labInfo_, Wide(VersionLine(libraryVersion)));
}

void Mainfrm::Show() {
  CenterOnScreen(true);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

LRESULT Mainfrm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // Wine sends the items of the system menu's submenus as menu commands.
      if (lp == 0 && HIWORD(wp) == 0 && OnSystemChoice(LOWORD(wp))) return 0;
      if (HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == IDOK && lp == 0) {
          // Enter, through IsDialogMessage: press the focused button.
          HWND focus = GetFocus();
          wchar_t cls[16] = {};
          if (focus && GetClassNameW(focus, cls, 16) && _wcsicmp(cls, L"Button") == 0)
            PostMessageW(focus, BM_CLICK, 0, 0);
          return 0;
        }
        OnClick(LOWORD(wp));
        return 0;
      }
      break;
    case WM_SIZE:
      // A maximised window goes back to normal; minimised stays.
      if (wp == SIZE_MAXIMIZED) ShowWindow(hwnd_, SW_RESTORE);
      return 0;
    case WM_SYSCOMMAND:
      if (OnSystemChoice(wp)) return 0;
      break;
    case WM_CLOSE: End();
    default: break;
  }
  return Form::HandleMessage(msg, wp, lp);
}

void Mainfrm::OnClick(int id) {
  switch (id) {
    case IDC_BROWSEOPEN: BrowseOpenClick(); break;
    case IDC_BROWSESAVE: BrowseSaveClick(); break;
    case IDC_CMDGO: ConvertList(*this, run_); break;
    case IDC_CMDHP: ShellExecuteA(hwnd_, "open", programinfo::kHomePage, nullptr, nullptr, SW_HIDE); break;
    case IDC_CMDNEW: ShellExecuteA(hwnd_, "open", programinfo::kNewPage, nullptr, nullptr, SW_HIDE); break;
    case IDC_CMDABOUT: MessageBoxW(hwnd_, programinfo::kCopyright, L"Lorvane", MB_OK); break;
    case IDC_CMDEXIT: End();
    default: break;
  }
}

// A new chooser for every click, offering no name or folder: the fields'
// present texts are not handed over. Cancel leaves Filename empty, and both
// fields as they were.
void Mainfrm::BrowseOpenClick() {
  OpenSaveDlg chooser;
  chooser.Filter = u"词条文件|*.txt;*.dic";
  chooser.ShowOpen(reinterpret_cast<uintptr_t>(hwnd_));
  if (chooser.Filename.empty()) return;
  SetText(*textInPath_, Wide(chooser.Filename));
  // The whole chosen path, its own extension included, then the format's
  // (".dic"): never the list's own name, whatever the format.
  SetText(*textOutPath_, Wide(chooser.Filename + InfoOf(run_.profile).extension));
}

void Mainfrm::BrowseSaveClick() {
  const ProfileInfo& format = InfoOf(run_.profile);
  OpenSaveDlg chooser;
  // Google Pinyin's keeps the pattern it always had; the system takes the
  // chosen file type's extension first either way.
  const std::u16string extension = format.extension;
  chooser.DefaultExt = format.profile == Profile::Default ? u"*.dic" : extension.substr(1);
  chooser.Filter = format.fileType + (u"|*" + extension);
  chooser.ShowSave(reinterpret_cast<uintptr_t>(hwnd_));
  if (!chooser.Filename.empty()) SetText(*textOutPath_, Wide(chooser.Filename));
}

FrmChoose& Mainfrm::Dialog() {
  if (!frmChoose_ || !frmChoose_->Loaded()) frmChoose_ = std::make_unique<FrmChoose>();
  return *frmChoose_;
}

void Mainfrm::End() {
  // A run in its pause between words is writing a temporary file.
  RemoveUnfinishedDictionaries();
  ExitProcess(0);
}

void Mainfrm::SetStatus(const std::u16string& text) { SetCaption(*labInfo_, Wide(text)); }
std::u16string Mainfrm::InPath() { return U16(Text(*textInPath_)); }
std::u16string Mainfrm::OutPath() { return U16(Text(*textOutPath_)); }

std::optional<std::u16string> Mainfrm::AskSeparator() {
  FrmChoose& dialog = Dialog();
  // Centred horizontally over the window, in twips, in single precision;
  // its top stays where its own start-up placement or the user put it.
  dialog.MoveLeftTwips((OuterWidthTwips() - dialog.OuterWidthTwips()) / 2.0f + LeftTwips());
  std::optional<std::u16string> answer = dialog.Ask(hwnd_);
  // Closed by the system close: unloaded; the next run makes a fresh one.
  if (!frmChoose_->Loaded()) frmChoose_.reset();
  return answer;
}

void Mainfrm::HandleWaitingInput() {
  // GetInputState goes through the server under Wine (~50 µs); the tick
  // count is nearly free. Asking once per 10 ms of tick count delays a click
  // or a key by at most 10 ms, less than one screen refresh and no coarser
  // than the tick count's own step on Windows (about 15.6 ms).
  if (inputCheck_.Due(GetTickCount()) && GetInputState() != 0) tk::HandlePendingMessages();
}

std::u16string Mainfrm::NowText() { return LocalDateTimeText(); }

}  // namespace lorvane

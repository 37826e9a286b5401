// Mainfrm, the program's main window: the two path fields with their Browse
// buttons, GO and the button row, and the status line labInfo. It is the
// host of the conversion run that GO starts.
#pragma once

#include <memory>

#include "ConvertHost.h"
#include "ConvertList.h"
#include "FrmChoose_win.h"
#include "Toolkit.h"
#include "Toolkit_win.h"

namespace lorvane {

class Mainfrm : public tk::Form, public ConvertHost {
 public:
  // Creates the hidden window with its controls.
  Mainfrm();
  // The load step: the flat look, then the first call into Halvik for the
  // version line. Throws Failure when Halvik.dll or MAJOR is missing.
  void Load();
  // Centres the window on the screen and shows it.
  void Show();

  // ConvertHost
  void SetStatus(const std::u16string& text) override;
  std::u16string InPath() override;
  std::u16string OutPath() override;
  std::optional<std::u16string> AskSeparator() override;
  void HandleWaitingInput() override;
  std::u16string NowText() override;

 private:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnClick(int id);
  void BrowseOpenClick();
  void BrowseSaveClick();
  // The system menu's format and readings groups, and a choice from them
  // (a WM_SYSCOMMAND or, from Wine's submenus, a WM_COMMAND id).
  void AddDrawnControls();
  void AddWindowedControls();
  void AddFormatMenu();
  bool OnSystemChoice(WPARAM command);
  void ShowChoices();
  FrmChoose& Dialog();
  // Exit and close end the process at once, also mid-run.
  [[noreturn]] void End();

  tk::Control* labInfo_ = nullptr;
  tk::Control* textInPath_ = nullptr;
  tk::Control* textOutPath_ = nullptr;
  RunState run_;
  HMENU formatMenu_ = nullptr;
  HMENU readingsMenu_ = nullptr;
  std::unique_ptr<FrmChoose> frmChoose_;
  // At most one input-state query per 10 ms of tick count: see InputPending.
  tk::InputCheckThrottle inputCheck_{10};
};

}  // namespace lorvane

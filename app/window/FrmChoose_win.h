// FrmChoose, the separator dialog: six options in one group, Texthif for the
// user's own separator, CommOK confirming the choice. Made on first use and
// kept, hidden, between runs, so that it offers the last choice again; the
// system close destroys it, and the owner then makes a fresh one.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "FrmChoose.h"
#include "Toolkit_win.h"

namespace lorvane {

class FrmChoose : public tk::Form {
 public:
  // Creates the hidden dialog, centred on the screen, and runs its load step.
  FrmChoose();

  // Shows the dialog and returns the separator confirmed with OK, or nothing
  // when it was closed. `disabled`, the main window, takes no input
  // meanwhile; the dialog itself has no owner.
  std::optional<std::u16string> Ask(HWND disabled);

  std::u16string FChoosed() const;

 private:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnDestroyed() override;
  bool PreviewKey(HWND control, WPARAM key) override;
  // Option1(i), at its place in the column.
  void AddSeparatorOption(int i);
  void Select(int index);
  void Ok();
  void ShowModal(HWND disabled);

  std::array<tk::Control*, frmchoose::kOptionCount> option1_{};
  tk::Control* texthif_ = nullptr;
  tk::Control* commOK_ = nullptr;
  HWND disabled_ = nullptr;
  std::optional<std::u16string> answer_;
};

}  // namespace lorvane

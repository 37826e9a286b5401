// What the conversion run needs from the window that starts it. The Windows
// main window implements it over real controls; tests and the command-line
// converter implement it with scripts. Texts are UTF-16, as the program holds
// them; geometry is in twips.
#pragma once

#include <string>

class ConvertHost {
 public:
  virtual ~ConvertHost() = default;

  // labInfo's caption.
  virtual void SetStatus(const std::u16string& text) = 0;
  // The current texts of TextInPath and TextOutPath.
  virtual std::u16string InPath() = 0;
  virtual std::u16string OutPath() = 0;

  // The main window's left edge and outer width.
  virtual float WindowLeft() = 0;
  virtual float WindowOuterWidth() = 0;

  // The separator dialog: reading its outer width loads it when it is not
  // loaded; the move sets its left edge only; the modal show returns once the
  // dialog is hidden (OK) or closed.
  virtual float DialogOuterWidth() = 0;
  virtual void MoveDialogLeft(float left) = 0;
  virtual void ShowDialogModal() = 0;
  // ChosenSep: the separator last confirmed with OK, empty before the first.
  virtual std::u16string ChosenSep() = 0;

  // Between words: is keyboard or mouse input waiting, and handle every
  // pending window message.
  virtual bool InputPending() = 0;
  virtual void HandlePendingMessages() = 0;

  // The current local date and time as the status line shows it.
  virtual std::u16string NowText() = 0;
};

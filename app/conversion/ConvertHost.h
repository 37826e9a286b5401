// What the conversion run needs from the window that starts it. The Windows
// main window implements it over real controls; tests implement it with
// scripts. Texts are UTF-16, as the program holds them.
#pragma once

#include <optional>
#include <string>

namespace lorvane {
class ConvertHost {
 public:
  virtual ~ConvertHost() = default;

  // labInfo's caption.
  virtual void SetStatus(const std::u16string& text) = 0;
  // The current texts of TextInPath and TextOutPath.
  virtual std::u16string InPath() = 0;
  virtual std::u16string OutPath() = 0;
  // The separator dialog, shown modally over the window: the separator
  // confirmed with OK, or nothing when the dialog was closed without it.
  virtual std::optional<std::u16string> AskSeparator() = 0;
  // Between words: handle the window's messages if input is waiting, so the
  // window stays live.
  virtual void HandleWaitingInput() = 0;
  // The current local date and time as the status line shows it.
  virtual std::u16string NowText() = 0;
};
}  // namespace lorvane

// The flat look given to lines, text boxes and buttons by the load steps of
// both windows, each through one companion control.
#pragma once

#include "Toolkit_win.h"

// `window` holds the target; StyleLine is only called on Mainfrm's lines.
void StyleLine(tk::Form& window, tk::Control& line);
void StyleTextBox(tk::Form& window, tk::Control& textBox);
void StyleButton(tk::Form& window, tk::Control& button);

// The flat look given to lines, text boxes and buttons by the load steps of
// both windows, each through one companion control named after its target.
// A target styled a second time would need a second companion under a name
// its window already holds: the window refuses it with a Failure.
#pragma once

#include "Toolkit_win.h"

namespace lorvane {

// A grey-blue line with a near-white copy just below it: an etched groove.
// The copy goes on `mainfrm`, the window whose lines the program styles.
void StyleLine(tk::Form& mainfrm, tk::Control& line);
// No border of its own; a thin outline 30 twips outside it instead.
void StyleTextBox(tk::Form& window, tk::Control& textBox);
// Moved into a borderless box 40 twips smaller, which cuts the button's
// raised edge away; it keeps its clicks, focus and place in the tab order.
void StyleButton(tk::Form& window, tk::Control& button);

}  // namespace lorvane

#include "XPstyle_win.h"

// Not applied yet: the controls keep the system's standard edges. The load
// steps already call these in their final order.
void StyleLine(tk::Form&, tk::Control&) {}
void StyleTextBox(tk::Form&, tk::Control&) {}
void StyleButton(tk::Form&, tk::Control&) {}

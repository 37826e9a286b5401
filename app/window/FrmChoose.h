// The separator dialog's portable part: its six options and the separator
// each stands for. The window itself is FrmChoose_win.h.
#pragma once

#include <array>
#include <string>

namespace lorvane::frmchoose {

constexpr int kOptionCount = 6;
constexpr int kUserOption = 5;     // "User": the text of Texthif
constexpr int kDefaultOption = 1;  // "Enter", selected when the dialog loads
extern const std::array<const char16_t*, kOptionCount> kCaptions;
extern const char16_t kTexthifDefault[];  // "<Br>"

// FChoosed: the separator of the first selected option (selected[i] for
// Option1(i)); for "User" the current text of Texthif. No option selected
// gives the empty text.
std::u16string FChoosed(const std::array<bool, kOptionCount>& selected, const std::u16string& texthif);

}  // namespace lorvane::frmchoose

/*
 * Maps the separator dialog's selected option to the separator text it stands for, with no window
 * involved.
 */
#include "FrmChoose.h"

namespace lorvane::frmchoose {

const std::array<const char16_t*, kOptionCount> kCaptions = {u"Space", u"Enter", u"Tab", u"CR", u"LF", u"User"};
const char16_t kTexthifDefault[] = u"<Br>";

namespace {
// Option1(i)'s separator; "User" has none of its own.
const std::array<const char16_t*, kOptionCount> kSeparators = {u" ", u"\r\n", u"\t", u"\r", u"\n", nullptr};
}  // namespace

std::u16string FChoosed(const std::array<bool, kOptionCount>& selected, const std::u16string& texthif) {
  for (int i = 0; i < kOptionCount; ++i) {
    if (!selected[i]) continue;
    // The lowest selected index wins; the User option returns texthif, so its null kSeparators
    // entry is never read.
    return i == kUserOption ? texthif : std::u16string(kSeparators[i]);
  }
  return std::u16string();
}

}  // namespace lorvane::frmchoose

/*
 * Lower-cases UTF-16 text one unit at a time through a locale made on first use, so length and
 * positions stay unchanged.
 */
#include <locale.h>
#include <wctype.h>

#include "TextCase.h"

namespace lorvane {

namespace {
// C.UTF-8 carries the full Unicode case mappings, whatever the user's locale.
locale_t CaseLocale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return l ? l : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}
}  // namespace

std::u16string FoldCase(const std::u16string& text) {
  const locale_t locale = CaseLocale();
  std::u16string folded(text);
  for (char16_t& c : folded) {
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    } else if (c < 0xD800 || c >= 0xE000) {
      const wint_t lower = towlower_l(c, locale);
      if (lower < 0x10000 && (lower < 0xD800 || lower >= 0xE000)) c = static_cast<char16_t>(lower);
    }
  }
  return folded;
}

}  // namespace lorvane

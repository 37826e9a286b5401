// The separators between words as the user names them, shared by the
// converter's -s and the page's menu.
#pragma once

#include <string>
#include <vector>

namespace lorvane {
// A separator by name.
struct SeparatorName {
  const char16_t* name;  // as -s takes it, in any case
  const char16_t* text;  // nullptr: a word per line (CR LF, LF or CR), trimmed
  const char* label;     // for menus, in Chinese (UTF-8); nullptr for an alias
};

// Every name, "line" (the default) first; aliases follow what they stand for.
const std::vector<SeparatorName>& SeparatorNames();

// What a -s value asks for.
struct SeparatorChoice {
  bool byLines = true;
  std::u16string text;
};

// A separator's name in any case, or a text of the user's own in which \n,
// \r, \t and \\ stand for LF, CR, TAB and a backslash.
SeparatorChoice ParseSeparator(const std::u16string& value);
}  // namespace lorvane

/*
 * Holds the table of separator names and turns a -s value into a choice. A known name, matched in
 * any case, gives its text, or line mode where the text is null. Any other value is the user's own
 * text with four backslash escapes decoded.
 */
#include "Separators.h"

#include "TextCase.h"

namespace lorvane {
const std::vector<SeparatorName>& SeparatorNames() {
  static const std::vector<SeparatorName> names = {
      {u"line", nullptr, "每行一个词（跳过空行和 # 注释行）"},
      {u"newline", nullptr, nullptr},
      {u"space", u" ", "空格"},
      {u"enter", u"\r\n", "回车换行（只认 CR LF）"},
      {u"crlf", u"\r\n", nullptr},
      {u"tab", u"\t", "TAB"},
      {u"cr", u"\r", "CR"},
      {u"lf", u"\n", "LF"},
  };
  return names;
}

SeparatorChoice ParseSeparator(const std::u16string& value) {
  const std::u16string name = AsciiLowerCase(value);
  SeparatorChoice choice;
  for (const SeparatorName& known : SeparatorNames()) {
    if (name != known.name) continue;
    // A null text means line mode, so "line" and "newline" both give byLines with an empty text.
    choice.byLines = known.text == nullptr;
    choice.text = known.text ? known.text : u"";
    return choice;
  }
  choice.byLines = false;
  // Not a name: the value itself is used rather than its lower-cased copy, so its case is kept. A
  // backslash before any other unit, or at the end, stays as it is: "x\t" gives x and TAB, while
  // "a\q" keeps all three units.
  for (size_t i = 0; i < value.size(); ++i) {
    const char16_t next = i + 1 < value.size() ? value[i + 1] : 0;
    if (value[i] == u'\\' && (next == u'n' || next == u'r' || next == u't' || next == u'\\')) {
      choice.text.push_back(next == u'n' ? u'\n' : next == u'r' ? u'\r' : next == u't' ? u'\t' : u'\\');
      ++i;
    } else {
      choice.text.push_back(value[i]);
    }
  }
  return choice;
}
}  // namespace lorvane

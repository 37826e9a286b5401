/*
 * Builds the default dictionary's text in memory: lines made by concatenation, joined with CR LF,
 * and a check on an annotation's spacing.
 */
#include "DictionaryText.h"

namespace lorvane {
std::u16string DictionaryLine(const std::u16string& word, const std::u16string& annotation) {
  return word + annotation;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  size_t size = 0;
  // Two units are counted per line, one more than the separators need: {"a","b"} reserves 6 for
  // the 4 units of "a\r\nb".
  for (const auto& line : lines) size += line.size() + 2;
  std::u16string text;
  text.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += u"\r\n";
    text += lines[i];
  }
  return text;
}

bool LacksSyllable(const std::u16string& annotation) {
  return !annotation.empty() && (annotation.back() == u' ' || annotation.find(u"  ") != std::u16string::npos);
}
}  // namespace lorvane

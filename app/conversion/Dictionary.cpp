/*
 * Whole-string helpers that split a list at a separator ignoring case, build and join CR LF lines,
 * and spot a missing syllable in an annotation.
 */
#include "Dictionary.h"

#include "TextCase.h"

std::vector<std::u16string> Split(const std::u16string& text, const std::u16string& sep) {
  std::vector<std::u16string> words;
  if (text.empty()) return words;
  if (sep.empty()) {
    words.push_back(text);
    return words;
  }
  // The search runs on folded copies while the pieces come from the original text: for "aXbxc"
  // split at "x", the result is "a", "b", "c".
  const std::u16string foldedText = FoldCase(text);
  const std::u16string foldedSep = FoldCase(sep);
  size_t start = 0;
  for (size_t at = foldedText.find(foldedSep); at != std::u16string::npos;
       at = foldedText.find(foldedSep, start)) {
    words.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  words.push_back(text.substr(start));
  return words;
}

std::u16string DictionaryLine(const std::u16string& word, const std::u16string& annotation) {
  return word + annotation;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  size_t size = 0;
  // Reserves two characters per line for CR LF, one pair more than the join uses.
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
  // "ni  hao" and "ni " both give true; an empty annotation gives false.
  return !annotation.empty() && (annotation.back() == u' ' || annotation.find(u"  ") != std::u16string::npos);
}

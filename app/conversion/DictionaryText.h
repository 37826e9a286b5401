// The default dictionary's text as whole strings: the reference the
// streamed conversion is checked against, and small lists in tests.
#pragma once

#include <string>
#include <vector>

namespace lorvane {
// One line: the word as split, then its annotation (GetPY).
std::u16string DictionaryLine(const std::u16string& word, const std::u16string& annotation);

// Lines joined with CR LF; nothing after the last.
std::u16string JoinLines(const std::vector<std::u16string>& lines);

// Does the annotation of a non-empty word show a character without a
// syllable (two spaces in a row, or a space at its end)?
bool LacksSyllable(const std::u16string& annotation);
}  // namespace lorvane

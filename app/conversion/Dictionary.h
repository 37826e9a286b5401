// The dictionary text and the split of a word list, shared by the window's
// run and the command-line converter so that both write the same bytes.
#pragma once

#include <string>
#include <vector>

// Why a run with no words at all (an empty word list) stops.
inline constexpr char kNoWordsDescription[] =
    "没有可转换的词条（词条数组下标越界）：没有读入词条文件，或文件中没有文字";

// The pieces of text between occurrences of sep, compared without regard to
// letter case. An empty text gives no words; an empty sep the whole text as
// one word; a sep at either end or two in a row give empty words.
std::vector<std::u16string> Split(const std::u16string& text, const std::u16string& sep);

// One line: the word as split, then its annotation (GetPY).
std::u16string DictionaryLine(const std::u16string& word, const std::u16string& annotation);

// Lines joined with CR LF; nothing after the last.
std::u16string JoinLines(const std::vector<std::u16string>& lines);

// Does the annotation of a non-empty word show a character without a
// syllable (two spaces in a row, or a space at its end)?
bool LacksSyllable(const std::u16string& annotation);

// What a conversion counts as it goes: the words, the lines written, and
// each word left out or written with a gap, with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvane {
// Where a word is named in the summary: split by lines, its line in the
// list (blank and comment lines counted); otherwise its number among the
// words. Both 1-based.
struct ConversionSummary {
  static constexpr size_t kShown = 5;
  uint64_t words = 0, lines = 0;
  // Words holding a character without a syllable, and where the first
  // kShown of them are.
  uint64_t lacking = 0;
  std::vector<uint64_t> firstLacking;
  // Characters the code page lacks, written as '?'.
  uint64_t lost = 0;
  // Words written whose reading rests on the default of a character with
  // more than one common reading (phrase mode).
  uint64_t doubtful = 0;
  // Words ending in CR: split at LF, a list with CR LF line ends.
  uint64_t endingInCr = 0;
  // Split by lines: the blank lines and the comment lines left out.
  uint64_t blankLines = 0, commentLines = 0;
  // The only word holds line breaks: a list of many lines came out as one
  // word, most likely split with the wrong separator.
  bool oneWordOfManyLines = false;

  // Words that a profile's engine cannot take for another reason, left out
  // of its dictionary: how many, and where the first kShown are.
  struct LeftOut {
    uint64_t count = 0;
    std::vector<uint64_t> first;
    void Add(uint64_t word) {
      if (++count <= kShown) first.push_back(word);
    }
  };
  // A syllable the engine does not know (the first such is named).
  LeftOut unknownSyllable;
  std::string firstUnknown;
  // More characters than the engine allows.
  LeftOut tooLong;
  size_t maxCharacters = 0;
  // More letters of pinyin than the engine allows.
  LeftOut codeTooLong;
  size_t maxCodeLetters = 0;
};
}  // namespace lorvane

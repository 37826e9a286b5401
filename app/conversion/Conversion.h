// The one conversion that the window's run and lorvane-cli both make: read
// the word list, decode, split, annotate every word and write the dictionary,
// piece by piece, so that memory stays bounded whatever the list's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Functions.h"
#include "GetPY.h"
#include "PhraseReadings.h"
#include "Profiles.h"

// The stages a front end reports, in order.
enum class Stage { Opening, Annotating, Writing, Done };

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

  // Words that a UTF-8 profile's engine cannot take for another reason,
  // left out of its dictionary: how many, and where the first kShown are.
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
};

// What a conversion asks of the program that makes it.
class ConversionFrontEnd {
 public:
  virtual ~ConversionFrontEnd() = default;
  // Each stage as it begins; Done once the dictionary is in place.
  virtual void Reached(Stage) {}
  // The word list, opened in pieces of `piece` bytes; nothing when none is
  // named.
  virtual std::optional<WordList> OpenList(size_t piece) = 0;
  // The separator between words, asked once the list is open.
  virtual std::u16string Separator() = 0;
  // The dictionary's path: read when the text starts and again before the
  // dictionary is put in place (a live window may have changed it).
  virtual std::u16string OutPath() = 0;
  // Where the dictionary's bytes go for that path.
  virtual std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string& path) {
    return std::make_unique<DictionaryFile>(path);
  }
  // After each word; the list tells how far it has been read.
  virtual void BetweenWords(const WordList&) {}
};

struct ConversionSettings {
  Profile profile = Profile::Default;
  // Instead of the separator: a word per line (CR LF, LF or CR), spaces and
  // tabs around it trimmed, blank lines and lines starting with '#' left out.
  bool byLines = false;
  size_t piece = WordList::kDefaultPiece;
  // How words read; none: each character as the library says (the window,
  // and lorvane-cli's default).
  const PhraseReadings* readings = nullptr;
  ReadingMode mode = ReadingMode::Char;
  // Each word counted in summary.doubtful, once it is written, with its
  // number and reading.
  std::function<void(uint64_t number, std::u16string_view word, const std::vector<CharReading>&)> onDoubtful;
};

// The whole conversion. Returns the failure's description (DescribeFailure),
// empty on success; summary counts what was written. A list of which the
// profile writes no word at all fails too, and the old dictionary stays.
std::string Convert(ConversionFrontEnd& frontEnd, SyllableCache& syllables, const ConversionSettings& settings,
                    ConversionSummary& summary);

// The one conversion that the window's run and lorvane-cli both make, as a
// chain of small stages (README.md maps them to their files): the word list
// read in pieces, split into words, each word's reading, the profile's
// writer, and the dictionary sink, so that memory stays bounded whatever
// the list's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "DictionaryFile.h"
#include "PhraseReadings.h"
#include "Profiles.h"
#include "SyllableCache.h"
#include "WordList.h"

namespace lorvane {
// Why a run with no words at all (an empty word list) stops.
inline constexpr char kNoWordsDescription[] =
    "没有可转换的词条（词条数组下标越界）：没有读入词条文件，或文件中没有文字";

// The stages a front end reports, in order.
enum class Stage { Opening, Annotating, Writing, Done };

class ConversionPass;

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
  // The dictionary's path, read when the text starts.
  virtual std::u16string OutPath() = 0;
  // Where the dictionary's bytes go for that path.
  virtual std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string& path) {
    return std::make_unique<DictionaryFile>(path);
  }
  // The dictionary the text is first made into: by default pass.Open(path),
  // whose failure ends the run.
  virtual std::unique_ptr<DictionarySink> FirstDictionary(ConversionPass& pass, const std::u16string& path);
  // Once the text is made and Writing reported, before the dictionary is
  // put in place: a front end may make it again into another (pass.Open,
  // pass.Run).
  virtual void BeforeCommit(ConversionPass&, std::unique_ptr<DictionarySink>&) {}
  // After each word; the list tells how far it has been read.
  virtual void BetweenWords(const WordList&) {}
};

struct ConversionSettings {
  Profile profile = Profile::Default;
  WriterOptions writer;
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
}  // namespace lorvane

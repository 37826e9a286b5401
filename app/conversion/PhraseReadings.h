// How words read as wholes. The library gives each character one syllable
// whatever the word (行政 "hang zheng"); the phrase table beside the program
// (phrases.txt, made by tools/gen_phrases.py) and the user's own files of
// corrections say how words read. Independent of the conversion run: a
// front end asks for one word at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
enum class ReadingMode {
  Char,    // the library's answer per character; only the user's corrections change it
  Phrase,  // whole words, else the most probable split into known phrases and characters' defaults
};

// One character's syllable in a word.
struct CharReading {
  uint16_t slot = 0;  // the library's syllable slot, 1..410; 0: the library's own answer
  // Worth a look: rests on the default of a character with other common
  // readings where it stands in the word (first, between, last), or on a
  // word's reading only one source that is not Mainland gives.
  bool doubtful = false;
};

class PhraseReadings {
 public:
  // Nothing known: every character reads as the library says.
  PhraseReadings();
  PhraseReadings(PhraseReadings&&) noexcept;
  PhraseReadings& operator=(PhraseReadings&&) noexcept;
  ~PhraseReadings();

  // The shipped table, TEXT<TAB>SYLLABLES[<TAB>COST[<TAB>MARK[<TAB>PLACES]]] lines in
  // UTF-8 (see data/phrases.txt). Fails with a Failure naming the file (and the line).
  void LoadTable(const std::filesystem::path& file);
  void LoadTableText(std::string_view utf8, const std::string& name);

  // A file of the user's corrections, word<TAB>pin yin lines (UTF-8 or GBK;
  // blank lines and lines starting with # are skipped, and a # after a TAB
  // or a space behind the syllables starts a comment, as in the review list). They win over the
  // table in both modes; a later file wins over an earlier one. A malformed
  // line fails, naming the file and its line number, and adds nothing.
  void AddUserFile(const std::u16string& path);
  void AddUserText(const std::u16string& text, const std::string& name);

  // The word's reading, one entry per UTF-16 unit.
  void Read(std::u16string_view word, ReadingMode mode, std::vector<CharReading>& out) const;

  // A doubtful character's other common readings, space-separated ("hang"
  // for 行); empty for any other character.
  std::string OtherReadings(char16_t c) const;
  // The character's common readings other than slot's, its default in words
  // first ("xing" for 行 read hang); empty when it has none the table knows.
  std::string OtherReadings(char16_t c, uint16_t slot) const;

  // How many words and characters the table and the user's files gave.
  size_t TableEntries() const;
  size_t UserEntries() const;

  // The text of slot 1..410 ("xing"); empty for any other.
  static std::string_view Syllable(uint16_t slot);
  // The slot of a syllable as the library spells it (lv, nue); 0 for none.
  static uint16_t SlotOf(std::string_view syllable);
  // The same for a syllable as people and engines write it (LV, lve, lü,
  // tone numbers); 0 for none.
  static uint16_t SlotOfWritten(std::string_view syllable);
  // The table's file name and where the program finds it: its own folder.
  static const char* FileName();
  static std::filesystem::path ShippedTable();

 private:
  struct Tables;
  std::unique_ptr<Tables> t_;
};
}  // namespace lorvane

// Convert run in memory: a list's bytes in, the dictionary's bytes out, with
// syllables from a table of the test's own, so that syllables Halvik never
// gives can be tried.
#pragma once

#include <map>
#include <string>

#include "Conversion.h"

// The dictionary gathered in a string; never fails.
class MemorySink : public lorvane::DictionarySink {
 public:
  explicit MemorySink(std::string& bytes) : bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  bool Failed() const override { return false; }
  void Commit() override {}

 private:
  std::string& bytes_;
};

// A front end whose list is the given bytes, split at LF, and whose
// dictionary, named path, is gathered in out.
class MemoryRun : public lorvane::ConversionFrontEnd {
 public:
  MemoryRun(std::string list, std::u16string path) : list_(std::move(list)), path_(std::move(path)) {}
  std::optional<lorvane::WordList> OpenList(size_t piece) override {
    return lorvane::WordList::FromBytes(list_, "empty", piece);
  }
  std::u16string Separator() override { return u"\n"; }
  std::u16string OutPath() override { return path_; }
  std::unique_ptr<lorvane::DictionarySink> OpenDictionary(const std::u16string&) override {
    return std::make_unique<MemorySink>(out);
  }
  std::string out;

 private:
  std::string list_;
  std::u16string path_;
};

// Syllables by character, as a SyllableSource gives them (by ANSI code).
lorvane::SyllableSource Syllables(const std::map<char16_t, std::string>& table);

struct MemoryResult {
  std::string out;
  lorvane::ConversionSummary summary;
};

// The list (UTF-8) converted to profile; a failure of the run fails the test.
MemoryResult ConvertWith(lorvane::Profile profile, const std::u16string& list,
                         const std::map<char16_t, std::string>& table,
                         const std::u16string& path = u"/tmp/words.dict.yaml", bool byLines = false);

// A few characters, with syllables of every kind the spellers meet: ü after
// l, n and j, the syllables without a vowel, and ê.
extern const std::map<char16_t, std::string> kTable;

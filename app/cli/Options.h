// lorvane-cli's options: one table that both the parser and --help read, so
// an option is described once.
#pragma once

#include <string>
#include <vector>

#include "PhraseReadings.h"
#include "Profiles.h"

namespace lorvane {
// What the command line asks for.
struct Options {
  std::u16string input, output;
  // A word per line by default; otherwise the separator's text.
  bool byLines = true;
  std::u16string separator;
  std::u16string separatorName = u"line";
  Profile profile = Profile::Default;
  int position = 0;  // 0: the profile's own
  ReadingMode readings = ReadingMode::Char;
  bool readingsGiven = false;  // else the profile's own (DefaultReadings)
  std::vector<std::u16string> phraseFiles;
  std::u16string review;  // empty: none
  bool help = false, version = false;
};

// A command line the converter cannot take; exit status 2.
struct UsageError {
  std::u16string message;
};

// One option: how it is spelled, what --help says of it, what it sets.
struct CliOption {
  char16_t shortName;        // 0: only the long name
  std::u16string longName;   // without its "--"
  std::u16string valueName;  // empty: the option takes no value
  std::u16string help;       // lines apart by '\n', each shown in the help's column
  // Sets the option's value (empty for one without) into the options, or
  // throws a UsageError.
  void (*set)(Options&, const std::u16string& value);
};

// Every option, in the order --help lists them. -p's help comes from the
// profile table.
const std::vector<CliOption>& CliOptions();

// args without the program name. Throws a UsageError.
Options ParseOptions(const std::vector<std::u16string>& args);

// The --help text, without a final line break.
std::u16string Usage();
}  // namespace lorvane

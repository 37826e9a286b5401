// The conversion run started by GO: read the word list, ask for the
// separator, split, annotate every word, join and write the dictionary,
// reporting four stages (or the failure) in the window's status line.
#pragma once

#include <string>
#include <vector>

#include "ConvertHost.h"
#include "GetPY.h"

// Run state kept by the main window between runs; every run overwrites it.
struct RunState {
  std::u16string sourceText;
  std::vector<std::u16string> words;
  std::vector<std::u16string> lines;
  std::u16string dictionaryText;
  // True while a run is under way, so that a click on GO handled in the
  // pause between words does not start a second run on the same state.
  bool running = false;
};

// One whole run. Catches every failure and reports it through the host.
void ConvertList(ConvertHost& host, RunState& state);
// The same run with the syllables from source instead of the library.
void ConvertList(ConvertHost& host, RunState& state, const SyllableSource& source);

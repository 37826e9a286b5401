// The conversion run started by GO: read the word list, ask for the
// separator, split, annotate every word and write the dictionary, reporting
// four stages (or the failure) in the window's status line.
#pragma once

#include <string>

#include "ConvertHost.h"
#include "GetPY.h"
#include "Profiles.h"

namespace lorvane {
// What the main window keeps between runs.
struct RunState {
  // ChosenSep: the separator last confirmed with OK, empty before the first;
  // a dialog closed without OK leaves it as it was.
  std::u16string chosenSep;
  // True while a run is under way, so that a click on GO handled in the
  // pause between words does not start a second run.
  bool running = false;
  // The dictionary's format and how its words read (the window's system
  // menu); Google Pinyin's, by the library's syllable per character, unless
  // changed.
  Profile profile = Profile::Default;
  ReadingMode readings = ReadingMode::Char;
};

// One whole run. Catches every failure and reports it through the host.
void ConvertList(ConvertHost& host, RunState& state);
// The same run with the syllables from source instead of the library, and
// the word list read in pieces of `piece` bytes.
void ConvertList(ConvertHost& host, RunState& state, const SyllableSource& source, size_t piece = 1 << 20);
}  // namespace lorvane

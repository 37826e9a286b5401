// For bench/phrase-readings.py: reads words (UTF-8, one a line) by a phrase
// table in both modes, through the program's own PhraseReadings and the
// library, and prints WORD<TAB>CHAR MODE<TAB>PHRASE MODE<TAB>DOUBTFUL, where
// DOUBTFUL lists the characters a phrase-mode reading rests on doubtfully.
// With --load-time, prints the median time of 21 loads of the table instead.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Failure.h"
#include "GetPY.h"
#include "PhraseReadings.h"
#include "SyllableCache.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
std::string Line(const PhraseReadings& readings, SyllableCache& library, const std::u16string& word, ReadingMode mode,
                 std::string* doubtful) {
  std::vector<CharReading> out;
  readings.Read(word, mode, out);
  std::string text;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i) text += ' ';
    if (out[i].slot) {
      text += PhraseReadings::Syllable(out[i].slot);
    } else {
      const std::string_view spaced = library.Spaced(word[i]);
      text += spaced.substr(1);
    }
    if (doubtful && out[i].doubtful) *doubtful += Utf16ToUtf8(std::u16string(1, word[i]));
  }
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: phrase_readings TABLE [WORDS | --load-time]\n");
    return 2;
  }
  try {
    if (argc > 2 && std::string(argv[2]) == "--load-time") {
      std::vector<double> ms;
      for (int run = 0; run < 21; ++run) {
        const auto start = std::chrono::steady_clock::now();
        PhraseReadings readings;
        readings.LoadTable(argv[1]);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      std::sort(ms.begin(), ms.end());
      std::printf("%.2f\n", ms[ms.size() / 2]);
      return 0;
    }
    PhraseReadings readings;
    readings.LoadTable(argv[1]);
    SyllableCache library(HalvikSyllables());
    std::ifstream in(argc > 2 ? argv[2] : "/dev/stdin", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      const std::u16string word = Utf8ToUtf16(line);
      std::string doubtful;
      const std::string charMode = Line(readings, library, word, ReadingMode::Char, nullptr);
      const std::string phraseMode = Line(readings, library, word, ReadingMode::Phrase, &doubtful);
      std::cout << line << '\t' << charMode << '\t' << phraseMode << '\t' << doubtful << '\n';
    }
  } catch (const Failure& failure) {
    std::fprintf(stderr, "phrase_readings: %s\n", failure.what());
    return 1;
  }
  return 0;
}

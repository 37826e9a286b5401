#include "ReviewList.h"

#include "TextUtf8.h"

std::string ReviewLine(std::u16string_view word, const std::vector<CharReading>& reading,
                       const PhraseReadings& readings, SyllableCache& syllables) {
  std::string line = Utf16ToUtf8(std::u16string(word)) + "\t", doubtful;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i) line += ' ';
    if (reading[i].slot)
      line += PhraseReadings::Syllable(reading[i].slot);
    else
      line += std::string(syllables.Spaced(word[i]).substr(1));
    if (!reading[i].doubtful) continue;
    std::string others = readings.OtherReadings(word[i]);
    for (char& c : others)
      if (c == ' ') c = '/';
    doubtful += (doubtful.empty() ? "" : " ") + Utf16ToUtf8(std::u16string(1, word[i])) + "(" + others + ")";
  }
  return line + "\t" + doubtful + "\r\n";
}

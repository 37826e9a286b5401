/*
 * Builds the lines of the review list and keeps each word to one line per run. ReviewLine writes
 * the word, its syllables and each doubtful character's other readings; ReviewLines remembers the
 * last word number, so that a restarted run clears the set of listed words.
 */
#include "ReviewList.h"

#include "TextUtf8.h"

namespace lorvane {
const char kReviewHeader[] =
    "# lorvane-cli 读音待审核的词：每行 词<TAB>所用读音，# 后是其他常见读音。"
    "改正读音后用 --phrases 这个文件 再转换一次。\r\n";

std::string ReviewLine(std::u16string_view word, const std::vector<CharReading>& reading,
                       const PhraseReadings& readings, SyllableCache& syllables) {
  std::string line = Utf16ToUtf8(std::u16string(word)) + "\t", doubtful;
  std::u16string named;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i) line += ' ';
    if (reading[i].slot)
      line += PhraseReadings::Syllable(reading[i].slot);
    else
      line += std::string(syllables.Spaced(word[i]).substr(1));
    // A character is named once, however often it stands in the word.
    if (!reading[i].doubtful || named.find(word[i]) != std::u16string::npos) continue;
    named += word[i];
    std::string others = readings.OtherReadings(word[i], reading[i].slot);
    // Slashes join one character's readings, so that the space is left between the character and
    // its readings: 行 hang/xing.
    for (char& c : others)
      if (c == ' ') c = '/';
    doubtful += (doubtful.empty() ? "" : "，") + Utf16ToUtf8(std::u16string(1, word[i])) + " " + others;
  }
  return line + "\t# 其他读音：" + doubtful + "\r\n";
}

bool ReviewLines::Restarted(uint64_t number) {
  // A number not above the last one seen means the numbering started over, for example 5 after
  // 120.
  const bool again = number <= lastNumber_;
  if (again) listed_.clear();
  lastNumber_ = number;
  return again;
}

std::string ReviewLines::Line(std::u16string_view word, const std::vector<CharReading>& reading) {
  // emplace fails for a word already in listed_, which yields the empty line.
  if (!listed_.emplace(word).second) return {};
  return ReviewLine(word, reading, readings_, syllables_);
}
}  // namespace lorvane

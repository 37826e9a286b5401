/*
 * Builds Gboard's dictionary text in memory, a header from Begin and one code-TAB-word-TAB-zh-CN
 * line per Entry, and End writes it out as a stored zip stamped with the local time, then clears
 * it.
 */
#include "GboardWriter.h"

#include <ctime>

#include "JoinedCode.h"
#include "ZipArchive.h"

namespace lorvane {
void GboardWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  SpelledWriter::Begin(path, out);
  text_ = "# Gboard Dictionary version:1\n";
}

void GboardWriter::Entry(const WordEntry&, std::string_view word, const WordSyllables& spelled, OutputBuffer&) {
  JoinCode(spelled, code_);
  text_ += code_;
  text_ += '\t';
  text_.append(word);
  text_ += "\tzh-CN\n";
}

void GboardWriter::End(OutputBuffer& out) {
  uint16_t date = (1 << 5) | 1, time = 0;  // 1980-01-01, zip's earliest
  const std::time_t now = std::time(nullptr);
  // Without a local time, or before 1980, the zip keeps its earliest date; times store seconds
  // halved because only five bits are left.
  if (const std::tm* t = std::localtime(&now); t && t->tm_year >= 80) {
    date = static_cast<uint16_t>((t->tm_year - 80) << 9 | (t->tm_mon + 1) << 5 | t->tm_mday);
    time = static_cast<uint16_t>(t->tm_hour << 11 | t->tm_min << 5 | t->tm_sec / 2);
  }
  out.Append(StoredZip("dictionary.txt", text_, date, time));
  text_.clear();
}
}  // namespace lorvane

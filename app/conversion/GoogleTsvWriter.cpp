/*
 * Entries with an empty word or a missing syllable are refused; the others become word, TAB, 1,
 * TAB and the spaced syllables minus their first character, while Lost sums what word_.Append
 * returns.
 */
#include "GoogleTsvWriter.h"

namespace lorvane {
void GoogleTsvWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  ProfileWriter::Begin(path, out);
  lost_ = 0;
}

Refusal GoogleTsvWriter::Decide(const WordEntry& entry) {
  if (entry.word.empty()) return Refusal::Empty;
  return entry.syllables.Lacks() ? Refusal::LacksSyllable : Refusal::None;
}

void GoogleTsvWriter::Write(const WordEntry& entry, OutputBuffer& out) {
  lost_ += word_.Append(entry.word, out);
  out.Append("\t1\t");
  out.AppendPadded(entry.syllables.Spaced().substr(1));
  out.Append("\r\n");
}
}  // namespace lorvane

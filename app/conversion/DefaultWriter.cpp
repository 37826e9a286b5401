/*
 * Writes each word in the code page followed by its spaced syllables, with CR LF between lines,
 * and sums the characters lost.
 */
#include "DefaultWriter.h"

namespace lorvane {
void DefaultWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  ProfileWriter::Begin(path, out);
  // Reset so that a rerun starts without a leading CR LF and with no lost characters.
  first_ = true;
  lost_ = 0;
}

void DefaultWriter::Write(const WordEntry& entry, OutputBuffer& out) {
  if (!first_) out.Append("\r\n");
  first_ = false;
  lost_ += word_.Append(entry.word, out);
  out.AppendPadded(entry.syllables.Spaced());
}
}  // namespace lorvane

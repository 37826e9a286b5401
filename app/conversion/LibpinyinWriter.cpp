/*
 * Each entry becomes one line: the word, a space, its syllables joined by apostrophes (ni'hao),
 * and a space and the weight only when it is nonzero.
 */
#include "LibpinyinWriter.h"

#include <string>

namespace lorvane {
void LibpinyinWriter::Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled,
                            OutputBuffer& out) {
  out.Append(word);
  out.Append(' ');
  for (size_t i = 0; i < spelled.size(); ++i) {
    if (i) out.Append('\'');
    out.Append(spelled[i]);
  }
  if (entry.weight) {
    out.Append(' ');
    out.Append(std::to_string(entry.weight));
  }
  out.Append('\n');
}
}  // namespace lorvane

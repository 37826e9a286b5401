/*
 * Writes one libime text line per entry: word 你好 spelled {ni, hao} gives "你好 ni'hao 0" and an LF.
 */
#include "Fcitx5Writer.h"

namespace lorvane {
void Fcitx5Writer::Entry(const WordEntry&, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) {
  out.Append(word);
  out.Append(' ');
  for (size_t i = 0; i < spelled.size(); ++i) {
    if (i) out.Append('\'');
    out.Append(spelled[i]);
  }
  out.Append(" 0\n");
}
}  // namespace lorvane

/*
 * Writes the whole word with one code page conversion and returns how many characters it lost.
 */
#include "CodePageWord.h"

#include "AnsiCodePage.h"

namespace lorvane {
size_t CodePageWord::AppendWhole(std::u16string_view word, OutputBuffer& out) {
  size_t lost = 0;
  out.Append(TextToAnsi(word, &lost));
  return lost;
}
}  // namespace lorvane

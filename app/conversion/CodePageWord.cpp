#include "CodePageWord.h"

#include <algorithm>

#include "AnsiCodePage.h"

namespace lorvane {
size_t CodePageWord::Append(std::u16string_view word, OutputBuffer& out) {
  size_t lost = 0;
  // A surrogate pair is one character to the code page: the word goes as a
  // whole.
  if (std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; })) {
    out.Append(TextToAnsi(word, &lost));
    return lost;
  }
  for (const char16_t c : word) {
    bool missing = false;
    out.AppendCached(cache_.Bytes(c, missing));
    lost += missing;
  }
  return lost;
}
}  // namespace lorvane

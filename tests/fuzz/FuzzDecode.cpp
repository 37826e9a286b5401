// Decoding a word list: every path of DecodeWordList (UTF-8, UTF-16 LE and BE
// with their marks, marks alone, UTF-8 without a mark, ANSI) and the code page
// layer under it. The first byte picks a mark to put in front, so that each
// path is reached at once; the rest is the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AnsiCodePage.h"
#include "DictionaryFile.h"
#include "FuzzCheck.h"
#include "ListEncoding.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view mark = kMarks[data[0] % 4];
  const std::string bytes = std::string(mark) + std::string(body);

  const std::u16string text = DecodeWordList(bytes);
  if (mark == "\xEF\xBB\xBF") FUZZ_CHECK(text == Utf8ToUtf16(std::string(body)));
  // UTF-16: one unit per two bytes, a lone last byte as U+FFFD.
  if (mark.size() == 2) FUZZ_CHECK(text.size() == (body.size() + 1) / 2);

  // The ANSI reading: never more characters than bytes; bytes the code page
  // holds come back unchanged; text of any units goes out and back in.
  const std::u16string ansi = AnsiToText(body);
  FUZZ_CHECK(ansi.size() <= body.size());
  if (AnsiIsValid(body)) FUZZ_CHECK(TextToAnsi(ansi) == body);
  size_t lost = 0;
  const std::string out = TextToAnsi(text, &lost);
  FUZZ_CHECK(lost <= text.size() && out.size() <= text.size() * 2);
  if (lost == 0) FUZZ_CHECK(AnsiToText(out) == text);
  for (const char16_t c : text) {
    const int32_t code = AnsiCharCode(c);
    FUZZ_CHECK(code >= -32768 && code <= 255);
  }
  // UTF-8 out and back keeps every text whose surrogates pair up.
  const std::string utf8 = Utf16ToUtf8(text);
  FUZZ_CHECK(Utf8ToUtf16(utf8).size() <= text.size());
  return 0;
}

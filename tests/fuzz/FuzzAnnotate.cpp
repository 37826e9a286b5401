// Annotating a word through the library (its core attached in this process):
// the input's bytes, two at a time, are the word's UTF-16 units, any value
// including lone surrogates. The annotation holds one space and one syllable
// (or nothing) per character, and the syllable is the library's for the
// character's code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AnsiCodePage.h"
#include "FuzzCheck.h"
#include "GetPY.h"
#include "HalvikCore.h"
#include "HalvikMemory.h"
#include "InProcessSyllables.h"

using namespace lorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool attached = HalvikAttach();
  FUZZ_CHECK(attached);
  std::u16string word;
  for (size_t i = 0; i + 1 < size; i += 2) word.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

  const std::u16string annotation = GetPY(word, Syllable);
  size_t at = 0;
  for (const char16_t c : word) {
    FUZZ_CHECK(at < annotation.size() && annotation[at] == u' ');
    ++at;
    const size_t end = std::min(annotation.find(u' ', at), annotation.size());
    const std::u16string syllable = annotation.substr(at, end - at);
    FUZZ_CHECK(syllable.size() <= 6);
    for (const char16_t letter : syllable) FUZZ_CHECK(letter >= u'a' && letter <= u'z');
    const std::string expected = Syllable(AnsiCharCode(c));
    FUZZ_CHECK(std::u16string(expected.begin(), expected.end()) == syllable);
    at = end;
  }
  FUZZ_CHECK(at == annotation.size());
  return 0;
}

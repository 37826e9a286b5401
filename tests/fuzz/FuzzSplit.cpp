// Splitting at any separator: the first byte is the separator's length in
// characters, the rest is UTF-8 (so that seeds stay readable and ASCII, where
// letter case matters, is common) holding the separator and then the text.
// The pieces and the separators between them must make up the text again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DictionaryText.h"
#include "FuzzCheck.h"
#include "Splitters.h"
#include "TextCase.h"
#include "TextUtf8.h"

using namespace lorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::u16string all = Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const size_t sepLength = std::min<size_t>(data[0] % 8, all.size());
  const std::u16string sep = all.substr(0, sepLength);
  const std::u16string text = all.substr(sepLength);

  const std::vector<std::u16string> words = Split(text, sep);
  if (text.empty()) {
    FUZZ_CHECK(words.empty());
    return 0;
  }
  FUZZ_CHECK(!words.empty());
  if (sep.empty()) {
    FUZZ_CHECK(words.size() == 1 && words[0] == text);
    return 0;
  }
  const std::u16string foldedSep = FoldCase(sep);
  FUZZ_CHECK(foldedSep.size() == sep.size());
  size_t at = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    FUZZ_CHECK(text.compare(at, words[i].size(), words[i]) == 0);
    at += words[i].size();
    // No separator inside a piece: the split took every occurrence.
    FUZZ_CHECK(FoldCase(words[i]).find(foldedSep) == std::u16string::npos);
    if (i + 1 < words.size()) {
      FUZZ_CHECK(FoldCase(text.substr(at, sep.size())) == foldedSep);
      at += sep.size();
    }
  }
  FUZZ_CHECK(at == text.size());

  std::vector<std::u16string> lines;
  for (const auto& word : words) lines.push_back(DictionaryLine(word, u""));
  const std::u16string joined = JoinLines(lines);
  FUZZ_CHECK(joined.size() == text.size() - (words.size() - 1) * sep.size() + (words.size() - 1) * 2);
  return 0;
}

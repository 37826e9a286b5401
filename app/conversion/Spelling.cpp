#include "Spelling.h"

#include <algorithm>
#include <iterator>

namespace lorvane {
namespace {
const char* const kLibimeSyllables[] = {
#include "data/LibimeSyllables.inc"
};

// ü after l and n is written v (lv, nv, lve, nve) by the engines, as are
// the dictionaries of Rime's own pinyin schemas; after j, q and x it is
// written u, as pinyin always writes it.
std::string_view Respelled(std::string_view s) {
  if (s == "lue") return "lve";
  if (s == "nue") return "nve";
  if (s == "jv") return "ju";
  if (s == "qv") return "qu";
  if (s == "xv") return "xu";
  return s;
}

bool LowerAscii(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
}  // namespace

bool Speller::Spell(const WordSyllables& syllables, WordSyllables& spelled, std::string& unknown) const {
  spelled.clear();
  for (size_t i = 0; i < syllables.size(); ++i) {
    const std::string_view s = SpellOne(syllables[i]);
    if (s.empty()) {
      unknown.assign(syllables[i]);
      return false;
    }
    spelled.push_back(s);
  }
  return true;
}

std::string_view LetterSpeller::SpellOne(std::string_view syllable) const {
  const std::string_view s = Respelled(syllable);
  return LowerAscii(s) ? s : std::string_view();
}

std::string_view LibimeSpeller::SpellOne(std::string_view syllable) const {
  const std::string_view s = Respelled(syllable);
  const auto begin = std::begin(kLibimeSyllables), end = std::end(kLibimeSyllables);
  const auto at = std::lower_bound(begin, end, s, [](const char* a, std::string_view b) { return a < b; });
  return at != end && *at == s ? s : std::string_view();
}
}  // namespace lorvane

// Each engine's spelling of the syllables.
#include <gtest/gtest.h>

#include "Spelling.h"

using namespace lorvane;

namespace {
// Every syllable Halvik gives is one each engine's speller knows, once
// spelled as that engine spells it.
TEST(Spelling, EveryHalvikSyllableIsSpelledForEachEngine) {
  const char* const kHalvik[] = {
#include "../../pinyinlib/data/SyllableList.inc"
  };
  const LetterSpeller letters;
  const LibimeSpeller libime;
  for (const Speller* speller : {static_cast<const Speller*>(&letters), static_cast<const Speller*>(&libime)}) {
    for (const char* s : kHalvik) {
      WordSyllables in, out;
      in.push_back(s);
      std::string unknown;
      EXPECT_TRUE(speller->Spell(in, out, unknown)) << s;
    }
  }
}
}  // namespace

// Split, GetPY and the line format.
#include <gtest/gtest.h>

#include "DictionaryText.h"
#include "GetPY.h"
#include "HalvikBinding.h"
#include "Splitters.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
using Words = std::vector<std::u16string>;

// Each row names its rule in why, which is printed on failure. Matching ignores case, also past
// ASCII, and takes the leftmost match first: "aaa" split by "aa" matches at 0, leaving "" before
// it and "a" after it.
TEST(Split, FollowsTheSplitRules) {
  const struct {
    const char* why;
    std::u16string text, sep;
    Words words;
  } cases[] = {
      {"empty text: no words", u"", u"\r\n", {}},
      {"empty separator: the whole text", u"中国\r\n词语", u"", {u"中国\r\n词语"}},
      {"CR LF", u"中国\r\n词语", u"\r\n", {u"中国", u"词语"}},
      {"trailing separator: empty last word", u"中国\r\n", u"\r\n", {u"中国", u""}},
      {"leading and doubled separators", u" a  b", u" ", {u"", u"a", u"", u"b"}},
      {"space keeps line breaks inside words", u"中国\r\n词语", u" ", {u"中国\r\n词语"}},
      {"letters, any case", u"中国x词语X天<BR>", u"x", {u"中国", u"词语", u"天<BR>"}},
      {"user text, any case", u"a<br>b<Br>c<BR>", u"<Br>", {u"a", u"b", u"c", u""}},
      {"beyond ASCII, any case", u"aÄbäc", u"ä", {u"a", u"b", u"c"}},
      {"lone CR does not split CR LF apart wrongly", u"a\r\nb\rc", u"\r", {u"a", u"\nb", u"c"}},
      {"overlapping candidates: leftmost first", u"aaa", u"aa", {u"", u"a"}},
  };
  // In every row, n matches of the separator give n + 1 words, empty ones included; an empty text
  // gives none.
  for (const auto& c : cases) EXPECT_EQ(Split(c.text, c.sep), c.words) << c.why;
}

// A scripted library: knows 中, 国 and 语, records every code asked.
struct FakeSyllables {
  // Every code the source was asked for, in call order, so a test sees which characters were
  // looked up.
  std::vector<int32_t> codes;
  SyllableSource Source() {
    return [this](int32_t code) -> std::string {
      codes.push_back(code);
      switch (code) {
        case -10544: return "zhong";
        case -17926: return "guo";
        case -11281: return "yu";
        // Any other code has no syllable, yet GetPY still writes its space.
        default: return "";
      }
    };
  }
};

// GetPY writes a space before each character's syllable even when that syllable is empty: 中x国 asks
// for 3 codes and gives " zhong  guo", where the doubled space marks x. A single-byte character is
// asked for by its own value, such as 120 for x.
TEST(GetPY, OneSpaceAndOneSyllablePerCharacter) {
  const struct {
    const char* why;
    std::u16string word, annotation;
    std::vector<int32_t> codes;
  } cases[] = {
      {"empty word: no call", u"", u"", {}},
      {"中国", u"中国", u" zhong guo", {-10544, -17926}},
      {"one character", u"国", u" guo", {-17926}},
      {"middle character without syllable", u"中x国", u" zhong  guo", {-10544, 120, -17926}},
      {"last character without syllable", u"中国!", u" zhong guo ", {-10544, -17926, 33}},
      {"single-byte characters: lone spaces", u"abc", u"   ", {97, 98, 99}},
      {"line breaks", u"\r\n", u"  ", {13, 10}},
  };
  for (const auto& c : cases) {
    // A fresh fake for each row keeps the codes of earlier rows out of the comparison.
    FakeSyllables fake;
    EXPECT_EQ(GetPY(c.word, fake.Source()), c.annotation) << c.why;
    EXPECT_EQ(fake.codes, c.codes) << c.why;
  }
}

// The one-argument GetPY uses its own source. These rows show ü written as v.
TEST(GetPY, ThroughTheLibrary) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"中国", u" zhong guo"},
      {u"词语", u" ci yu"},
      {u"绿女", u" lv nv"},
      {u"a中", u"  zhong"},
  };
  for (const auto& [word, annotation] : cases) EXPECT_EQ(GetPY(word), annotation) << Utf16ToUtf8(word);
}

TEST(GetPY, MissingLibraryOrEntryFailsNamingIt) {
  HalvikBinding missing(std::filesystem::path("no-such-folder-for-halvik"));
  auto source = [&](int32_t code) { return missing.GetPinyin(code); };
  EXPECT_EQ(GetPY(u"", source), u"");  // nothing to annotate, nothing loaded
  try {
    GetPY(u"中", source);
    // Reached only when GetPY returns instead of throwing.
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& failure) {
    EXPECT_NE(std::string(failure.what()).find(std::string("无法加载拼音库 ")), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find(HalvikBinding::FileName()), std::string::npos) << failure.what();
  }
}

// DictionaryLine appends the annotation as it is, and the annotation's leading space separates it
// from the word. LacksSyllable is true for a doubled or trailing space, which is an empty
// syllable, and false for an empty annotation.
TEST(DictionaryLine, LinesAndJoin) {
  EXPECT_EQ(DictionaryLine(u"中国", u" zhong guo"), u"中国 zhong guo");
  EXPECT_EQ(JoinLines({u"a", u"", u"b"}), u"a\r\n\r\nb");
  EXPECT_EQ(JoinLines({}), u"");
  EXPECT_FALSE(LacksSyllable(u" zhong guo"));
  EXPECT_FALSE(LacksSyllable(u""));
  EXPECT_TRUE(LacksSyllable(u" zhong  guo"));
  EXPECT_TRUE(LacksSyllable(u" zhong "));
}
}  // namespace

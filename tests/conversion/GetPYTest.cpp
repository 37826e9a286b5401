// A word's annotation as one string: a space and a syllable per character,
// through a scripted library and through Halvik itself.
#include <gtest/gtest.h>

#include "GetPY.h"
#include "HalvikBinding.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
// A scripted library: knows 中, 国 and 语, records every code asked.
struct FakeSyllables {
  // Every code asked for, in call order. Each row compares it with the codes it expects.
  std::vector<int32_t> codes;
  // The returned function captures this, so the fake must outlive the source it hands out.
  SyllableSource Source() {
    return [this](int32_t code) -> std::string {
      codes.push_back(code);
      switch (code) {
        case -10544: return "zhong";
        case -17926: return "guo";
        case -11281: return "yu";
        // Unknown codes give an empty syllable, which GetPY still marks with its space.
        default: return "";
      }
    };
  }
};

// One row of the table. In the library rows, codes is left empty because those rows check only the
// annotation.
struct Annotated {
  const char* why;
  std::u16string word, annotation;
  std::vector<int32_t> codes;
};
// Lets googletest print a failing row by its reason instead of its bytes.
void PrintTo(const Annotated& c, std::ostream* os) { *os << c.why; }

class Annotation : public testing::TestWithParam<Annotated> {};

// Each run gets a fresh fake, so codes holds only this row's calls. For example, 中国! asks for
// three codes, and its annotation ends in the space written for !.
TEST_P(Annotation, OneSpaceAndOneSyllablePerCharacter) {
  FakeSyllables fake;
  EXPECT_EQ(GetPY(GetParam().word, fake.Source()), GetParam().annotation);
  EXPECT_EQ(fake.codes, GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    GetPY, Annotation,
    testing::Values(Annotated{"EmptyWordNoCall", u"", u"", {}},
                    Annotated{"ZhongGuo", u"中国", u" zhong guo", {-10544, -17926}},
                    Annotated{"OneCharacter", u"国", u" guo", {-17926}},
                    Annotated{"MiddleCharacterWithoutSyllable", u"中x国", u" zhong  guo", {-10544, 120, -17926}},
                    Annotated{"LastCharacterWithoutSyllable", u"中国!", u" zhong guo ", {-10544, -17926, 33}},
                    Annotated{"SingleByteCharactersLoneSpaces", u"abc", u"   ", {97, 98, 99}},
                    Annotated{"LineBreaks", u"\r\n", u"  ", {13, 10}}),
    WhyName());

class ThroughTheLibrary : public testing::TestWithParam<Annotated> {};

// Without a source argument, GetPY takes its syllables from its own source, which also knows 词, 绿
// and 女.
TEST_P(ThroughTheLibrary, Annotates) { EXPECT_EQ(GetPY(GetParam().word), GetParam().annotation); }

INSTANTIATE_TEST_SUITE_P(GetPY, ThroughTheLibrary,
                         testing::Values(Annotated{"ZhongGuo", u"中国", u" zhong guo", {}},
                                         Annotated{"CiYu", u"词语", u" ci yu", {}},
                                         Annotated{"LvNv", u"绿女", u" lv nv", {}},
                                         Annotated{"ALetterFirst", u"a中", u"  zhong", {}}),
                         WhyName());

// A binding pointed at a missing folder fails only when it is asked for a syllable. Its message
// must carry both the fixed prefix and the library's file name.
TEST(GetPY, MissingLibraryOrEntryFailsNamingIt) {
  HalvikBinding missing(std::filesystem::path("no-such-folder-for-halvik"));
  auto source = [&](int32_t code) { return missing.GetPinyin(code); };
  EXPECT_EQ(GetPY(u"", source), u"");  // nothing to annotate, nothing loaded
  try {
    GetPY(u"中", source);
    // Reached only when no exception comes out of GetPY.
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& failure) {
    EXPECT_NE(std::string(failure.what()).find(std::string("无法加载拼音库 ")), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find(HalvikBinding::FileName()), std::string::npos) << failure.what();
  }
}
}  // namespace

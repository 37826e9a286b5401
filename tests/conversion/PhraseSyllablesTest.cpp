// Syllables as people write them (case, tones, ü, lve), in the library's
// spelling.
#include <gtest/gtest.h>

#include "PhraseReadings.h"
#include "PhraseReadingsTestSupport.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;
using namespace lorvane::phrase_test;

namespace {
// How a user's line may spell a word and its syllables: each line alone in
// a file of corrections, and the word's reading that results.
struct UserLine {
  const char* why;
  std::u16string text;
  std::u16string word;
  std::string reading;
};
void PrintTo(const UserLine& c, std::ostream* os) { *os << c.why; }

class UserLines : public testing::TestWithParam<UserLine> {};

TEST_P(UserLines, ReadAsTheUserMeant) {
  const UserLine& c = GetParam();
  PhraseReadings r;
  ASSERT_EQ("", FailureOf([&] { r.AddUserText(c.text, "mine.txt"); }));
  EXPECT_EQ(c.reading, Reading(r, c.word, ReadingMode::Char));
  EXPECT_EQ(1u, r.UserEntries());
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, UserLines,
    testing::Values(UserLine{"NveForNue", u"虐待\tnve dai\n", u"虐待", "nue dai"},
                    UserLine{"LveForLue", u"略\tlve\n", u"略", "lue"}, UserLine{"UmlautE", u"虐\tnüe\n", u"虐", "nue"},
                    UserLine{"Umlaut", u"女\tnü\n", u"女", "nv"}, UserLine{"CapitalUmlaut", u"驴\tLÜ\n", u"驴", "lv"},
                    UserLine{"UColon", u"驴\tlu:\n", u"驴", "lv"},
                    UserLine{"CaseAndTone", u"行\tXING2\n", u"行", "xing"},
                    UserLine{"SpacesBeforeTheTab", u"银行  \tyin hang\n", u"银行", "yin hang"},
                    UserLine{"SpacesAroundEverything", u"  银行\t yin  hang  \r\n", u"银行", "yin hang"},
                    UserLine{"IndentedComment", u"  # 银行\tyin xing\n银行\tyin hang\n", u"银行", "yin hang"},
                    UserLine{"CommentAfterATab", u"#\t银行\tyin xing\n行\thang\n", u"行", "hang"}),
    WhyName());
}  // namespace

// The separator dialog's option table: which separator the selected option
// stands for.
#include <gtest/gtest.h>

#include <ostream>

#include "FrmChoose.h"

using namespace lorvane;

namespace {

using Selected = std::array<bool, frmchoose::kOptionCount>;

// One table row: which options are selected, the Texthif text, and the separator expected.
struct ChoiceCase {
  Selected selected;
  std::u16string texthif;
  std::u16string separator;
};
// Prints a row as selection bits and the Texthif length, e.g. "010001 texthif of 1" for the
// two-selected case.
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) {
  for (bool s : c.selected) os << (s ? '1' : '0');
  return os << " texthif of " << c.texthif.size();
}

class FChoosed : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FChoosed, GivesTheFirstSelectedOptionsSeparator) {
  EXPECT_EQ(frmchoose::FChoosed(GetParam().selected, GetParam().texthif), GetParam().separator);
}

// A single selection maps to its fixed separator, and the last option returns Texthif as typed,
// empty included. With two selected the lower index wins, and with none the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Options, FChoosed,
    testing::Values(ChoiceCase{{true, false, false, false, false, false}, u"<Br>", u" "},
                    ChoiceCase{{false, true, false, false, false, false}, u"<Br>", u"\r\n"},
                    ChoiceCase{{false, false, true, false, false, false}, u"<Br>", u"\t"},
                    ChoiceCase{{false, false, false, true, false, false}, u"<Br>", u"\r"},
                    ChoiceCase{{false, false, false, false, true, false}, u"<Br>", u"\n"},
                    ChoiceCase{{false, false, false, false, false, true}, u"<Br>", u"<Br>"},
                    ChoiceCase{{false, false, false, false, false, true}, u"", u""},
                    ChoiceCase{{false, false, false, false, false, true}, u"、", u"、"},
                    ChoiceCase{{false, true, false, false, false, true}, u"x", u"\r\n"},  // index order decides
                    ChoiceCase{{false, false, false, false, false, false}, u"x", u""}));

// Checks that the option selected at load is captioned "Enter", that the user option is "User",
// and that Texthif starts as "<Br>".
TEST(FrmChooseOptions, EnterIsChosenAtLoadAndTexthifOffersBr) {
  EXPECT_EQ(std::u16string(frmchoose::kCaptions[frmchoose::kDefaultOption]), u"Enter");
  EXPECT_EQ(std::u16string(frmchoose::kCaptions[frmchoose::kUserOption]), u"User");
  EXPECT_EQ(std::u16string(frmchoose::kTexthifDefault), u"<Br>");
}

}  // namespace

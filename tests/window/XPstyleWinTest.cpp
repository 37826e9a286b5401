// The flat-look routines on real toolkit controls, inside this process under
// Wine: the companions' names, places and colours, what becomes of each
// target, and the refusal of a second companion under a name in use.
#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "Toolkit_win.h"
#include "XPstyle_win.h"

using namespace lorvane;

namespace {

// A hidden form holding one control of each styled kind, at the main
// window's places.
class TestForm : public tk::Form {
 public:
  // The order of adding sets the order of the form's children that the tests check later:
  // BrowseOpen before TextInPath, with GO last.
  TestForm() {
    CreateForm(L"LorvaneXPstyleTest", L"XPstyle", WS_OVERLAPPEDWINDOW, 0, 9645, 6420, nullptr, nullptr);
    tk::LineCreateArgs line2;
    // The comma operator sets several fields in one statement.
    line2.name = L"Line2", line2.x1 = 240, line2.y1 = 3600, line2.x2 = 9480, line2.y2 = 3600;
    line = &AddLine(line2);
    button = &AddButton(Button(L"BrowseOpen", 101, L"Browse", {7560, 4080, 1455, 425}));
    tk::TextBoxCreateArgs path;
    path.name = L"TextInPath", path.id = 103, path.bounds = {600, 4080, 6495, 375}, path.points = 12;
    textBox = &AddTextBox(path);
    after = &AddButton(Button(L"cmdGo", 105, L"GO", {7560, 5880, 1455, 375}));
  }
  tk::Control* line;
  tk::Control* button;
  tk::Control* textBox;
  tk::Control* after;

 private:
  // Every button gets 12 points, so only the name, id, caption and bounds vary.
  static tk::ButtonCreateArgs Button(const wchar_t* name, int id, const wchar_t* text, const tk::Bounds& bounds) {
    tk::ButtonCreateArgs args;
    args.name = name, args.id = id, args.text = text, args.bounds = bounds, args.points = 12;
    return args;
  }
};

// Labels each field, so a failure names which of the four bounds differs.
void ExpectBounds(const tk::Control& c, float left, float top, float width, float height) {
  EXPECT_FLOAT_EQ(c.left, left) << "left";
  EXPECT_FLOAT_EQ(c.top, top) << "top";
  EXPECT_FLOAT_EQ(c.width, width) << "width";
  EXPECT_FLOAT_EQ(c.height, height) << "height";
}

}  // namespace

TEST(XPstyleRoutines, CompanionsTakeTheirPlacesNamesAndColours) {
  TestForm form;

  // Adds the light copy 5 twips right and 10 down: 240 becomes 245 and 3600 becomes 3610.
  StyleLine(form, *form.line);
  tk::Control& light = form.Find(L"Line2Line");
  EXPECT_EQ(light.kind, tk::Kind::Line);
  EXPECT_EQ(form.line->color, RGB(187, 193, 200));
  EXPECT_EQ(light.color, RGB(244, 248, 252));
  EXPECT_FLOAT_EQ(light.x1, 245);
  EXPECT_FLOAT_EQ(light.y1, 3610);
  EXPECT_FLOAT_EQ(light.x2, 9485);
  EXPECT_FLOAT_EQ(light.y2, 3610);
  EXPECT_TRUE(light.visible);

  // The frame runs 30 twips outside the box: 600 - 30 = 570 and 6495 + 60 = 6555.
  StyleTextBox(form, *form.textBox);
  tk::Control& frame = form.Find(L"TextInPathline");
  EXPECT_EQ(frame.kind, tk::Kind::Shape);
  EXPECT_EQ(frame.color, RGB(159, 175, 187));
  ExpectBounds(frame, 570, 4050, 6555, 435);
  EXPECT_TRUE(frame.visible);
  EXPECT_FALSE(GetWindowLongW(form.textBox->hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "the box keeps its edge";
  ExpectBounds(*form.textBox, 600, 4080, 6495, 375);

  // The picture box is 40 twips smaller (1455 becomes 1415, 425 becomes 385) and the button moves
  // into it at (-20, -20).
  StyleButton(form, *form.button);
  tk::Control& box = form.Find(L"BrowseOpenPIC");
  EXPECT_EQ(box.kind, tk::Kind::PictureBox);
  ExpectBounds(box, 7560, 4080, 1415, 385);
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(form.button->container, &box);
  ExpectBounds(*form.button, -20, -20, 1455, 425);
  EXPECT_EQ(GetParent(form.button->hwnd), box.hwnd);
  EXPECT_EQ(GetParent(box.hwnd), form.Hwnd());
  // The box took the button's place among the form's children: first, then
  // the text box, then GO.
  EXPECT_EQ(GetWindow(form.Hwnd(), GW_CHILD), box.hwnd);
  EXPECT_EQ(GetWindow(box.hwnd, GW_HWNDNEXT), form.textBox->hwnd);
  // Tab from GO wraps to the first tab stop, reached through the box to the button inside it.
  EXPECT_EQ(GetNextDlgTabItem(form.Hwnd(), form.after->hwnd, FALSE), form.button->hwnd)
      << "Tab from the last control does not reach the clipped button";
  EXPECT_EQ(GetNextDlgTabItem(form.Hwnd(), form.button->hwnd, FALSE), form.textBox->hwnd);
}

struct RefusalCase {
  const char* what;
  // Any of the three routines fits this signature; target is a pointer to member that selects
  // which control of a fresh form it styles.
  void (*style)(tk::Form&, tk::Control&);
  tk::Control* TestForm::*target;
};

class XPstyleRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(XPstyleRefusal, SecondCompanionUnderANameInUseIsRefused) {
  TestForm form;
  // The first call must succeed and creates the companion whose name the second call then finds in
  // use.
  GetParam().style(form, *(form.*GetParam().target));
  EXPECT_THROW(GetParam().style(form, *(form.*GetParam().target)), Failure);
}

INSTANTIATE_TEST_SUITE_P(Routines, XPstyleRefusal,
                         testing::Values(RefusalCase{"StyleLine", StyleLine, &TestForm::line},
                                         RefusalCase{"StyleTextBox", StyleTextBox, &TestForm::textBox},
                                         RefusalCase{"StyleButton", StyleButton, &TestForm::button}),
                         [](const testing::TestParamInfo<RefusalCase>& tested) {
                           // Each case's routine name becomes the test name.
                           return std::string(tested.param.what);
                         });

// Names are compared as the toolkit does, without regard to case.
TEST(XPstyleRoutines, ACompanionNameInAnotherCaseIsRefused) {
  TestForm form;
  tk::ShapeCreateArgs shape;
  // An upper-case shape name that collides with the frame name StyleTextBox would give the text
  // box.
  shape.name = L"TEXTINPATHLINE", shape.bounds = {0, 0, 10, 10};
  form.AddShape(shape);
  EXPECT_THROW(StyleTextBox(form, *form.textBox), Failure);
}

// The flat-look routines on real toolkit controls, inside this process under
// Wine: the companions' names, places and colours, what becomes of each
// target, and the refusal of a second companion under a name in use.
#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "Toolkit_win.h"
#include "XPstyle_win.h"

namespace {

// A hidden form holding one control of each styled kind, at the main
// window's places.
class TestForm : public tk::Form {
 public:
  TestForm() {
    CreateForm(L"LorvaneXPstyleTest", L"XPstyle", WS_OVERLAPPEDWINDOW, 0, 9645, 6420, nullptr, nullptr);
    line = &AddLine(L"Line2", 240, 3600, 9480, 3600);
    button = &AddButton(L"BrowseOpen", 101, L"Browse", 7560, 4080, 1455, 425, 12);
    textBox = &AddTextBox(L"TextInPath", 103, L"", 600, 4080, 6495, 375, 12);
    after = &AddButton(L"cmdGo", 105, L"GO", 7560, 5880, 1455, 375, 12);
  }
  tk::Control* line;
  tk::Control* button;
  tk::Control* textBox;
  tk::Control* after;
};

void ExpectBounds(const tk::Control& c, float left, float top, float width, float height) {
  EXPECT_FLOAT_EQ(c.left, left) << "left";
  EXPECT_FLOAT_EQ(c.top, top) << "top";
  EXPECT_FLOAT_EQ(c.width, width) << "width";
  EXPECT_FLOAT_EQ(c.height, height) << "height";
}

}  // namespace

TEST(XPstyleRoutines, CompanionsTakeTheirPlacesNamesAndColours) {
  TestForm form;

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

  StyleTextBox(form, *form.textBox);
  tk::Control& frame = form.Find(L"TextInPathline");
  EXPECT_EQ(frame.kind, tk::Kind::Shape);
  EXPECT_EQ(frame.color, RGB(159, 175, 187));
  ExpectBounds(frame, 570, 4050, 6555, 435);
  EXPECT_TRUE(frame.visible);
  EXPECT_FALSE(GetWindowLongW(form.textBox->hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "the box keeps its edge";
  ExpectBounds(*form.textBox, 600, 4080, 6495, 375);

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
  EXPECT_EQ(GetNextDlgTabItem(form.Hwnd(), form.after->hwnd, FALSE), form.button->hwnd)
      << "Tab from the last control does not reach the clipped button";
  EXPECT_EQ(GetNextDlgTabItem(form.Hwnd(), form.button->hwnd, FALSE), form.textBox->hwnd);
}

TEST(XPstyleRoutines, SecondCompanionUnderANameInUseIsRefused) {
  struct {
    const char* what;
    void (*style)(tk::Form&, tk::Control&);
    tk::Control* TestForm::*target;
  } const cases[] = {
      {"StyleLine", StyleLine, &TestForm::line},
      {"StyleTextBox", StyleTextBox, &TestForm::textBox},
      {"StyleButton", StyleButton, &TestForm::button},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm form;
    c.style(form, *(form.*c.target));
    EXPECT_THROW(c.style(form, *(form.*c.target)), Failure);
  }
  // Names are compared as the toolkit does, without regard to case.
  TestForm form;
  form.AddShape(L"TEXTINPATHLINE", 0, 0, 10, 10);
  EXPECT_THROW(StyleTextBox(form, *form.textBox), Failure);
}

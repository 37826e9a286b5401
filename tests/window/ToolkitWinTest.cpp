// The toolkit's controls on real windows, inside this process under Wine:
// what each CreateArgs gives when only its name, id and place are set, the
// drawn controls kept on the form itself, and the form centred on the screen.
#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "Toolkit_win.h"

using namespace lorvane;

namespace {

class BareForm : public tk::Form {
 public:
  BareForm() { CreateForm(L"LorvaneToolkitTest", L"Toolkit", WS_OVERLAPPEDWINDOW, 0, 4000, 3000, nullptr, nullptr); }
};

LONG_PTR Style(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_STYLE); }
HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

// Where the controls below are made, in twips.
const tk::Bounds kAt{150, 300, 1500, 375};

RECT PixelsIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectPlaced(HWND parent, HWND child) {
  const RECT r = PixelsIn(parent, child);
  EXPECT_EQ(r.left, tk::Px(kAt.left));
  EXPECT_EQ(r.top, tk::Px(kAt.top));
  EXPECT_EQ(r.right - r.left, tk::Px(kAt.width));
  EXPECT_EQ(r.bottom - r.top, tk::Px(kAt.height));
}

// Only the name, id, text and place set; everything else as it comes.
template <typename Args>
Args Bare() {
  Args args;
  args.name = L"bare", args.id = 301, args.text = L"GO", args.bounds = kAt;
  return args;
}

tk::Control& MakeBare(BareForm& form, tk::Kind kind) {
  switch (kind) {
    case tk::Kind::Button: return form.AddButton(Bare<tk::ButtonCreateArgs>());
    case tk::Kind::Option: return form.AddOption(Bare<tk::OptionCreateArgs>());
    default: return form.AddTextBox(Bare<tk::TextBoxCreateArgs>());
  }
}

struct WindowedCase {
  tk::Kind kind;
  LONG_PTR type;  // the class's own style bits, masked with `mask`
  LONG_PTR mask;
};

class WindowedCreateArgs : public testing::TestWithParam<WindowedCase> {};

TEST_P(WindowedCreateArgs, DefaultToAVisibleControlInTabOrderAtNinePoints) {
  BareForm form;
  tk::Control& c = MakeBare(form, GetParam().kind);
  EXPECT_EQ(c.kind, GetParam().kind);
  EXPECT_TRUE(Style(c.hwnd) & WS_TABSTOP);
  EXPECT_TRUE(Style(c.hwnd) & WS_VISIBLE);
  EXPECT_EQ(GetDlgCtrlID(c.hwnd), 301);
  EXPECT_EQ(FontOf(c.hwnd), tk::Font(9));
  EXPECT_EQ(form.Text(c), L"GO");
  ExpectPlaced(form.Hwnd(), c.hwnd);
}

// A plain push button, not the default one; a plain radio button, as the
// automatic kind would check itself on a click and uncheck its siblings
// whatever the form's own group says; a scrolling field.
TEST_P(WindowedCreateArgs, DefaultToTheirKindsPlainStyle) {
  BareForm form;
  tk::Control& c = MakeBare(form, GetParam().kind);
  EXPECT_EQ(Style(c.hwnd) & GetParam().mask, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowedCreateArgs,
                         testing::Values(WindowedCase{tk::Kind::Button, BS_PUSHBUTTON, BS_TYPEMASK},
                                         WindowedCase{tk::Kind::Option, BS_RADIOBUTTON, BS_TYPEMASK},
                                         WindowedCase{tk::Kind::TextBox, ES_AUTOHSCROLL, ES_AUTOHSCROLL}),
                         [](const testing::TestParamInfo<WindowedCase>& tested) {
                           const tk::Kind kind = tested.param.kind;
                           return std::string(kind == tk::Kind::Button   ? "Button"
                                              : kind == tk::Kind::Option ? "Option"
                                                                         : "TextBox");
                         });

TEST(TextBoxCreateArgs, DefaultsToASunkenField) {
  BareForm form;
  tk::Control& c = MakeBare(form, tk::Kind::TextBox);
  EXPECT_TRUE(GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST(LabelCreateArgs, DefaultsToButtonTextColourAtItsGivenSize) {
  BareForm form;
  tk::LabelCreateArgs args = Bare<tk::LabelCreateArgs>();
  args.text = L"[1/3]正在转换文件";
  tk::Control& c = form.AddLabel(args);
  EXPECT_EQ(c.kind, tk::Kind::Label);
  EXPECT_EQ(c.color, GetSysColor(COLOR_BTNTEXT));
  EXPECT_DOUBLE_EQ(c.points, 9);
  EXPECT_FALSE(c.autoSize);
  EXPECT_FLOAT_EQ(c.width, kAt.width) << "its given size, without autoSize";
  EXPECT_FLOAT_EQ(c.height, kAt.height);
  // The hidden holder of the caption, for other processes.
  EXPECT_FALSE(Style(c.hwnd) & WS_VISIBLE);
  EXPECT_EQ(GetDlgItem(form.Hwnd(), 301), c.hwnd);
  wchar_t text[64] = {};
  GetWindowTextW(c.hwnd, text, 64);
  EXPECT_EQ(std::wstring(text), L"[1/3]正在转换文件");
}

TEST(LabelCreateArgs, AutoSizeFitsTheCaption) {
  BareForm form;
  tk::LabelCreateArgs args;
  args.name = L"lab", args.text = L"设置保存路径", args.bounds = {150, 300, 1, 1}, args.autoSize = true;
  args.color = RGB(0, 64, 0);
  tk::Control& c = form.AddLabel(args);
  EXPECT_EQ(c.color, RGB(0, 64, 0));
  EXPECT_GT(c.width, 1);
  EXPECT_GT(c.height, 1);
}

TEST(PictureBoxCreateArgs, DefaultsToAHiddenBoxOnTheFormThatTabWalksInto) {
  BareForm form;
  tk::PictureBoxCreateArgs args;
  args.name = L"box", args.bounds = kAt;
  tk::Control& c = form.AddPictureBox(args);
  EXPECT_EQ(GetParent(c.hwnd), form.Hwnd());
  EXPECT_FALSE(c.visible);
  EXPECT_FALSE(Style(c.hwnd) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  ExpectPlaced(form.Hwnd(), c.hwnd);
}

TEST(ShapeCreateArgs, DefaultsToAHiddenOutlineInWindowTextColour) {
  BareForm form;
  tk::ShapeCreateArgs args;
  args.name = L"frame", args.bounds = kAt;
  tk::Control& c = form.AddShape(args);
  EXPECT_FALSE(c.visible);
  EXPECT_EQ(c.color, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(c.hwnd, nullptr);
}

// Drawn controls live in the form's own client area; windowed ones move
// into a picture box as child windows.
TEST(FormContainers, OnlyWindowedControlsGoIntoABox) {
  BareForm form;
  tk::PictureBoxCreateArgs box;
  box.name = L"box", box.bounds = kAt;
  tk::Control& container = form.AddPictureBox(box);
  tk::LabelCreateArgs label;
  label.name = L"lab", label.text = L"x";
  tk::Control& lab = form.AddLabel(label);
  EXPECT_THROW(form.SetContainer(lab, &container), Failure);
  EXPECT_EQ(GetParent(lab.hwnd), form.Hwnd());
  tk::ButtonCreateArgs button;
  button.name = L"cmd", button.text = L"OK";
  tk::Control& cmd = form.AddButton(button);
  form.SetContainer(cmd, &container);
  EXPECT_EQ(GetParent(cmd.hwnd), container.hwnd);
  form.Move(cmd, kAt.left, kAt.top, kAt.width, kAt.height);
  ExpectPlaced(container.hwnd, cmd.hwnd);
}

TEST(FormNames, AreUniqueWhateverTheCase) {
  BareForm form;
  tk::ButtonCreateArgs args;
  args.name = L"cmdGo";
  form.AddButton(args);
  args.name = L"CMDGO";
  EXPECT_THROW(form.AddButton(args), Failure);
  EXPECT_EQ(&form.Find(L"cmdgo"), &form.Find(L"cmdGo"));
  EXPECT_THROW(form.Find(L"cmdNone"), Failure);
}

TEST(CenterOnScreen, LeavesEqualMarginsAndTheSize) {
  BareForm form;
  RECT before;
  GetWindowRect(form.Hwnd(), &before);
  form.CenterOnScreen(false);
  RECT r;
  GetWindowRect(form.Hwnd(), &r);
  EXPECT_EQ(r.right - r.left, before.right - before.left);
  EXPECT_EQ(r.bottom - r.top, before.bottom - before.top);
  EXPECT_EQ(r.left, tk::CenteredStart(GetSystemMetrics(SM_CXSCREEN), r.right - r.left));
  EXPECT_EQ(r.top, tk::CenteredStart(GetSystemMetrics(SM_CYSCREEN), r.bottom - r.top));
}

}  // namespace

// The file choosers' record as handed to the system, and the results read
// back, with the system dialog replaced by a script.
#include <gtest/gtest.h>

#include <string>

#include "OpenSaveDlg.h"

using namespace lorvane;

namespace {

using namespace std::string_literals;

const std::string kBlanks254(254, ' ');

// Records what the system was given; answers like a dialog in which the user
// picked `chosen` (or cancelled, when chosen is empty).
struct ScriptedDialog {
  explicit ScriptedDialog(std::string chosenPath = "", std::string chosenTitle = "")
      : chosen(std::move(chosenPath)), title(std::move(chosenTitle)) {}
  std::string chosen;  // ANSI bytes of the full path
  std::string title;   // ANSI bytes of the file name
  int calls = 0;
  DialogKind kind{};
  OpenSaveRecord seen;

  OpenSaveDlg::SystemDialog Fn() {
    return [this](DialogKind k, OpenSaveRecord& r) -> int32_t {
      ++calls;
      kind = k;
      seen = r;
      if (chosen.empty()) return 0;
      r.file.replace(0, chosen.size() + 1, chosen + '\0');
      r.fileTitle.replace(0, title.size() + 1, title + '\0');
      return 1;
    };
  }
};

TEST(OpenSaveDlgRecord, FilledForOpenAsTheSystemExpectsIt) {
  OpenSaveDlg dlg;
  dlg.Filter = u"词条文件|*.txt;*.dic";
  dlg.DefaultExt = u"*.dic";  // never handed to the open dialog
  const OpenSaveRecord r = dlg.Fill(DialogKind::Open, 0x1234);
  EXPECT_EQ(r.structSize, 76u);
  EXPECT_EQ(r.owner, 0x1234u);
  EXPECT_EQ(r.instance, OpenSaveDlg::ModuleInstance());
  EXPECT_EQ(r.filter, "\xB4\xCA\xCC\xF5\xCE\xC4\xBC\xFE\0*.txt;*.dic\0\0"s);  // GBK, bars to NULs, two NULs
  EXPECT_EQ(r.file, '\0' + std::string(253, ' ') + '\0');
  EXPECT_EQ(r.file.size(), 255u);
  EXPECT_EQ(r.maxFile, 255u);
  EXPECT_EQ(r.fileTitle, kBlanks254 + '\0');
  EXPECT_EQ(r.maxFileTitle, 255u);
  EXPECT_EQ(r.title, "\xB4\xF2\xBF\xAA");  // 打开
  EXPECT_EQ(r.flags, 0u);
  EXPECT_FALSE(r.hasDefaultExt);
  EXPECT_EQ(r.initialDir, "");
}

TEST(OpenSaveDlgRecord, FilledForSaveWithItsDefaultExtensionAndTitle) {
  OpenSaveDlg dlg;
  dlg.Filter = u"Google辞典文件|*.dic";
  dlg.DefaultExt = u"*.dic";
  dlg.Flags = 0x2;
  dlg.InitDir = u"C:\\words";
  const OpenSaveRecord r = dlg.Fill(DialogKind::Save, 7);
  EXPECT_EQ(r.filter, "Google\xB4\xC7\xB5\xE4\xCE\xC4\xBC\xFE\0*.dic\0\0"s);
  EXPECT_EQ(r.title, "\xB1\xA3\xB4\xE6");  // 保存
  EXPECT_TRUE(r.hasDefaultExt);
  EXPECT_EQ(r.defaultExt, "*.dic");
  EXPECT_EQ(r.flags, 2u);
  EXPECT_EQ(r.initialDir, "C:\\words");
}

struct FillCase {
  const char* what;
  const char16_t* filter;
  const char16_t* title;
  const char16_t* filename;
  std::string expectFilter, expectTitle, expectFileStart;
};

class OpenSaveDlgFill : public testing::TestWithParam<FillCase> {};

TEST_P(OpenSaveDlgFill, FiltersTitlesAndOfferedNames) {
  const FillCase& c = GetParam();
  OpenSaveDlg dlg;
  dlg.Filter = c.filter;
  dlg.DialogTitle = c.title;
  dlg.Filename = c.filename;
  const OpenSaveRecord r = dlg.Fill(DialogKind::Open, 0);
  EXPECT_EQ(r.filter, c.expectFilter);
  EXPECT_EQ(r.title, c.expectTitle);
  EXPECT_EQ(r.file.substr(0, c.expectFileStart.size()), c.expectFileStart);
  EXPECT_EQ(r.file.size(), 255u);
}

INSTANTIATE_TEST_SUITE_P(Records, OpenSaveDlgFill,
                         testing::Values(
                             // No bar: passed unchanged, still ending in the empty entry.
                             FillCase{"NoBar", u"*.txt", u"", u"", "*.txt\0\0"s, "\xB4\xF2\xBF\xAA", "\0 "s},
                             // Several entries, every bar replaced.
                             FillCase{"EveryBar", u"A|*.a|B|*.b", u"Pick", u"", "A\0*.a\0B\0*.b\0\0"s, "Pick", "\0 "s},
                             // An offered name stands first, ended by its NUL, then blanks.
                             FillCase{"OfferedName", u"", u"", u"a.txt", "\0\0"s, "\xB4\xF2\xBF\xAA", "a.txt\0 "s}),
                         [](const testing::TestParamInfo<FillCase>& tested) { return std::string(tested.param.what); });

TEST(OpenSaveDlgRecord, AnOfferedNameIsCutToTheBuffer) {
  OpenSaveDlg dlg;
  dlg.Filename = std::u16string(300, u'x');
  const OpenSaveRecord r = dlg.Fill(DialogKind::Open, 0);
  EXPECT_EQ(r.file, std::string(254, 'x') + '\0');
}

class OpenSaveDlgConfirmed : public testing::TestWithParam<DialogKind> {};

TEST_P(OpenSaveDlgConfirmed, FillsFilenameAndFileTitle) {
  ScriptedDialog system("C:\\\xB4\xCA\\list.txt", "list.txt");  // C:\词\list.txt
  OpenSaveDlg dlg;
  dlg.DialogTitle = u"Pick";
  EXPECT_TRUE(dlg.Show(GetParam(), 1, system.Fn()));
  EXPECT_EQ(system.kind, GetParam());
  EXPECT_EQ(dlg.Filename, u"C:\\词\\list.txt");
  EXPECT_EQ(dlg.FileTitle, u"list.txt");
  EXPECT_EQ(dlg.DialogTitle, u"");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenSaveDlgConfirmed, testing::Values(DialogKind::Open, DialogKind::Save),
                         [](const testing::TestParamInfo<DialogKind>& tested) {
                           return std::string(tested.param == DialogKind::Open ? "Open" : "Save");
                         });

TEST(OpenSaveDlgShow, CancelChangesNothingButTheTitle) {
  ScriptedDialog system;  // cancels
  OpenSaveDlg dlg;
  dlg.Filename = u"before.txt";
  dlg.FileTitle = u"before";
  dlg.InitDir = u"C:\\here";
  dlg.DialogTitle = u"Once";
  EXPECT_FALSE(dlg.Show(DialogKind::Open, 1, system.Fn()));
  EXPECT_EQ(dlg.Filename, u"before.txt");
  EXPECT_EQ(dlg.FileTitle, u"before");
  EXPECT_EQ(dlg.InitDir, u"C:\\here");
  EXPECT_EQ(dlg.DialogTitle, u"");
}

TEST(OpenSaveDlgShow, ATitleLastsOneCallOnly) {
  ScriptedDialog system;
  OpenSaveDlg dlg;
  dlg.DialogTitle = u"Once";
  dlg.Show(DialogKind::Save, 1, system.Fn());
  EXPECT_EQ(system.seen.title, "Once");
  dlg.Show(DialogKind::Save, 1, system.Fn());
  EXPECT_EQ(system.seen.title, "\xB1\xA3\xB4\xE6");  // 保存 again
}

TEST(OpenSaveDlgShow, AShorterChoiceAfterAnOfferedNameLeavesNoTrace) {
  // The system writes the new path over an offered longer name: what follows
  // the path's NUL is not part of the choice.
  ScriptedDialog system("C:\\a.txt", "a.txt");
  OpenSaveDlg dlg;
  dlg.Filename = u"C:\\a-much-longer-offered-name.txt";
  EXPECT_TRUE(dlg.Show(DialogKind::Open, 1, system.Fn()));
  EXPECT_EQ(dlg.Filename, u"C:\\a.txt");
}

}  // namespace

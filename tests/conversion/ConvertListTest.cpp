// The window's run against a scripted window: stages, the failure table, the
// first run without a confirmation, a nested GO, the chosen format, and lists
// read in pieces.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Conversion.h"
#include "ConvertList.h"
#include "DictionaryText.h"
#include "HalvikBinding.h"
#include "Splitters.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
std::u16string Failed(const std::string& description) {
  return u"产出错误: " + Utf8ToUtf16(description) + u"(" + kNow + u")";
}

struct RunCase {
  const char* why;
  std::string list;                   // GBK bytes of the word list
  std::optional<std::u16string> sep;  // confirmed in the dialog; nullopt: closed
  std::string dictionary;             // GBK bytes expected in the file
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.why; }

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, WriteTheDictionary) {
  const RunCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "list.txt", c.list);
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "out.dic");
  window.confirm = c.sep;
  RunState state;
  ConvertList(window, state);
  EXPECT_EQ(window.statuses, (std::vector<std::u16string>{kStage1, kStage2, kStage3, kDone}));
  EXPECT_EQ(ReadBytes(folder / "out.dic"), c.dictionary);
  EXPECT_EQ(window.shows, 1);
  EXPECT_FALSE(state.running);
}

const std::string zg = kZhongGuo, cy = kCiYu;
INSTANTIATE_TEST_SUITE_P(
    ConvertList, Runs,
    testing::Values(
        RunCase{"ZhongGuoCrLfCiYuEnter", zg + "\r\n" + cy, u"\r\n", zg + " zhong guo\r\n" + cy + " ci yu"},
        RunCase{"TrailingCrLfEmptyLastLine", zg + "\r\n", u"\r\n", zg + " zhong guo\r\n"},
        RunCase{"EmptyWordEmptyLine", zg + "\r\n\r\n" + cy, u"\r\n", zg + " zhong guo\r\n\r\n" + cy + " ci yu"},
        RunCase{"SpaceOverLineBreaks", zg + "\r\n" + cy, u" ", zg + "\r\n" + cy + " zhong guo   ci yu"},
        RunCase{"LetterSeparatorAnyCase", zg + "x" + cy + "X" + zg, u"x",
                zg + " zhong guo\r\n" + cy + " ci yu\r\n" + zg + " zhong guo"},
        RunCase{"CharactersWithoutSyllable", "a" + zg + "b", u"\r\n", "a" + zg + "b  zhong guo "},
        RunCase{"SingleByteCharacters", "abc", u"\r\n", "abc   "},
        RunCase{"LoneLeadByteAtTheEnd", zg + "\xD6", u"\r\n", zg + "? zhong guo "},
        RunCase{"ClosedWithoutOkBeforeAnyOneWord", zg + "\r\n" + cy, std::nullopt,
                zg + "\r\n" + cy + " zhong guo   ci yu"},
        RunCase{"Utf8ListWrittenInGbk", Utf16ToUtf8(u"中国\r\n词语"), u"\r\n", zg + " zhong guo\r\n" + cy + " ci yu"}),
    WhyName());

// Each row of the failure table: where the run stops, whether the dialog was
// shown, and that the old dictionary stays as it was.
struct FailureCase {
  const char* why;
  std::vector<std::string> in, out;  // parts of the paths; none: the empty path
  bool libraryMissing;
  size_t stages;  // reached before the failure
  int shows;
  std::string description;  // $: the dictionary's path, %: the folder's
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.why; }

class Failures : public testing::TestWithParam<FailureCase> {};

// What the binding says when the library is missing.
std::string LibraryFailure(HalvikBinding& binding) {
  try {
    binding.GetPinyin(0);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST_P(Failures, StopTheRunAndKeepTheOldDictionary) {
  const FailureCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  WriteBytes(folder / "empty.txt", "");
  WriteBytes(folder / "old.dic", "old");
  WriteBytes(folder / "readonly.dic", "old");
  MakeReadOnly(folder / "readonly.dic");
  fs::create_directory(folder / "dir");
  HalvikBinding noLibrary(fs::path("no-such-folder-for-halvik"));
  const SyllableSource missingLibrary = [&](int32_t code) { return noLibrary.GetPinyin(code); };
  const fs::path out = Under(folder, c.out);
  std::string description = Described(c.description, folder, out);
  if (c.libraryMissing) {
    description = LibraryFailure(noLibrary);
    ASSERT_NE(description, "");
  }
  ScriptedWindow window;
  window.inPath = U16(Under(folder, c.in));
  window.outPath = U16(out);
  RunState state;
  if (c.libraryMissing)
    ConvertList(window, state, missingLibrary);
  else
    ConvertList(window, state);
  std::vector<std::u16string> expected{kStage1, kStage2, kStage3};
  expected.resize(c.stages);
  expected.push_back(Failed(description));
  EXPECT_EQ(window.statuses, expected);
  EXPECT_EQ(window.shows, c.shows);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(ReadBytes(folder / "old.dic"), "old");
  EXPECT_EQ(ReadBytes(folder / "readonly.dic"), "old");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dir", "empty.txt", "list.txt", "old.dic", "readonly.dic"}));
}

INSTANTIATE_TEST_SUITE_P(
    ConvertList, Failures,
    testing::Values(
        FailureCase{"MissingWordList", {"none.txt"}, {"old.dic"}, false, 1, 0, "找不到词条文件 %none.txt"},
        FailureCase{"ZeroByteWordList",
                    {"empty.txt"},
                    {"old.dic"},
                    false,
                    1,
                    0,
                    "词条文件 %empty.txt 是空的（0 字节），没有可读取的内容"},
        FailureCase{"EmptyTextInPath", {}, {"old.dic"}, false, 2, 1, kNoWordsDescription},
        FailureCase{"LibraryMissing", {"list.txt"}, {"old.dic"}, true, 2, 1, ""},
        FailureCase{"EmptyTextOutPath", {"list.txt"}, {}, false, 3, 1, "没有指定要写入的辞典文件"},
        FailureCase{
            "MissingFolder", {"list.txt"}, {"no", "x.dic"}, false, 3, 1, "无法写入辞典文件 $：文件夹 %no 不存在"},
        FailureCase{
            "ReadOnlyDictionary", {"list.txt"}, {"readonly.dic"}, false, 3, 1, "无法写入辞典文件 $：文件是只读的"},
        FailureCase{"AFolder", {"list.txt"}, {"dir"}, false, 3, 1, "无法写入辞典文件 $：这是一个文件夹"}),
    WhyName());

// A click on GO while the run handles messages between words is ignored;
// the run goes on and a later run works.
TEST(ConvertList, NestedGoIsIgnored) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo + "\r\n" + kCiYu + "\r\n" + kZhongGuo);
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "out.dic");
  window.inputAtWord = 1;
  RunState state;
  int nested = 0;
  window.onMessages = [&] {
    ++nested;
    window.outPath = U16(folder / "other.dic");  // the user edits the box meanwhile
    ConvertList(window, state);
  };
  ConvertList(window, state);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(window.shows, 1);
  EXPECT_EQ(window.statuses, (std::vector<std::u16string>{kStage1, kStage2, kStage3, kDone}));
  // Step 12 reads the path box when it gets there.
  EXPECT_EQ(ReadBytes(folder / "other.dic"),
            kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu\r\n" + kZhongGuo + " zhong guo");
  EXPECT_FALSE(fs::exists(folder / "out.dic"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"list.txt", "other.dic"}));

  window.statuses.clear();
  window.onMessages = nullptr;
  ConvertList(window, state);
  EXPECT_EQ(window.shows, 2);
  EXPECT_EQ(window.statuses.back(), kDone);
}

// The format and readings chosen in the window reach the dictionary; the
// stages are the same four for every format.
struct FormatCase {
  const char* name;
  Profile profile;
  ReadingMode readings;
  std::string dictionary;
};

class ConvertListFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ConvertListFormat, WritesTheChosenFormatWithItsReadings) {
  const FormatCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行政\r\n中国"));
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "out.dic");
  RunState state;
  state.profile = c.profile;
  state.readings = c.readings;
  ConvertList(window, state);
  EXPECT_EQ(window.statuses, (std::vector<std::u16string>{kStage1, kStage2, kStage3, kDone}));
  EXPECT_EQ(ReadBytes(folder / "out.dic"), c.dictionary);
}

const std::string kXingZheng = "\xD0\xD0\xD5\xFE";  // 行政 in GBK

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertListFormat,
    ::testing::Values(FormatCase{"google_char", Profile::Default, ReadingMode::Char,
                                 kXingZheng + " hang zheng\r\n" + kZhongGuo + " zhong guo"},
                      FormatCase{"google_phrase", Profile::Default, ReadingMode::Phrase,
                                 kXingZheng + " xing zheng\r\n" + kZhongGuo + " zhong guo"},
                      FormatCase{"google_tsv_phrase", Profile::GoogleTsv, ReadingMode::Phrase,
                                 kXingZheng + "\t1\txing zheng\r\n" + kZhongGuo + "\t1\tzhong guo\r\n"},
                      FormatCase{"fcitx5_char", Profile::Fcitx5, ReadingMode::Char,
                                 Utf16ToUtf8(u"行政 hang'zheng 0\n中国 zhong'guo 0\n")},
                      FormatCase{"fcitx5_phrase", Profile::Fcitx5, ReadingMode::Phrase,
                                 Utf16ToUtf8(u"行政 xing'zheng 0\n中国 zhong'guo 0\n")},
                      FormatCase{"libpinyin_phrase", Profile::Libpinyin, ReadingMode::Phrase,
                                 Utf16ToUtf8(u"行政 xing'zheng\n中国 zhong'guo\n")}),
    [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

// A path changed while the run paused: the dictionary is made again for the
// new path, in the chosen format, holding each word once (the writers that
// lay the file out at the end start afresh) and Rime's name from the new
// file.
struct RemadeCase {
  const char* name;
  Profile profile;
  const char* file;
  std::string ciYu;  // 词语 as the format writes it
};

class ConvertListRemade : public ::testing::TestWithParam<RemadeCase> {};

size_t Count(const std::string& bytes, const std::string& part) {
  size_t n = 0;
  for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++n;
  return n;
}

TEST_P(ConvertListRemade, ForTheNewPathInTheChosenFormat) {
  const RemadeCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"中国\r\n词语\r\n行政"));
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / ("first" + std::string(c.file)));
  window.inputAtWord = 1;
  window.onMessages = [&] { window.outPath = U16(folder / ("other" + std::string(c.file))); };
  RunState state;
  state.profile = c.profile;
  state.readings = DefaultReadings(c.profile);
  ConvertList(window, state);
  EXPECT_EQ(window.statuses, (std::vector<std::u16string>{kStage1, kStage2, kStage3, kDone}));
  EXPECT_FALSE(fs::exists(folder / ("first" + std::string(c.file))));
  const std::string written = ReadBytes(folder / ("other" + std::string(c.file)));
  EXPECT_EQ(Count(written, c.ciYu), 1u) << written;
  if (c.profile == Profile::Rime) {
    EXPECT_NE(written.find("name: \"other\"\n"), std::string::npos) << written;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertListRemade,
    ::testing::Values(RemadeCase{"rime", Profile::Rime, ".dict.yaml", Utf16ToUtf8(u"词语")},
                      RemadeCase{"microsoft", Profile::Microsoft, ".dat", std::string("\xCD\x8B\xED\x8B", 4)},
                      RemadeCase{"gboard", Profile::Gboard, ".zip", Utf16ToUtf8(u"词语")},
                      RemadeCase{"macos", Profile::Macos, ".plist", Utf16ToUtf8(u"词语")}),
    [](const ::testing::TestParamInfo<RemadeCase>& param) { return std::string(param.param.name); });

// The separator confirmed last is used again when the dialog is closed
// without OK, and a failed run leaves it alone.
TEST(ConvertList, KeepsTheChosenSeparator) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo + " " + kCiYu);
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "out.dic");
  RunState state;
  window.confirm = u" ";
  ConvertList(window, state);
  EXPECT_EQ(state.chosenSep, u" ");
  window.inPath = U16(folder / "none.txt");
  ConvertList(window, state);
  EXPECT_EQ(state.chosenSep, u" ");
  window.inPath = U16(folder / "list.txt");
  window.confirm = std::nullopt;
  ConvertList(window, state);
  EXPECT_EQ(window.statuses.back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu");
}

// The window's run with a list read a byte at a time writes what it writes
// with the list read at once.
class RunInPieces : public testing::TestWithParam<size_t> {};

TEST_P(RunInPieces, WritesTheSameDictionary) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\r\n词语\r\n\r\nabc\r\n说"));
  ScriptedWindow window;
  window.inPath = U16(folder / "list.txt");
  window.outPath = U16(folder / "out.dic");
  RunState state;
  ConvertList(window, state, HalvikSyllables(), GetParam());
  ASSERT_EQ(window.statuses.size(), 4u) << Utf16ToUtf8(window.Status());
  EXPECT_EQ(ReadBytes(folder / "out.dic"),
            kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu\r\n\r\nabc   \r\n\xCB\xB5 shuo");
}

INSTANTIATE_TEST_SUITE_P(ConvertList, RunInPieces, testing::Values(1, 3, 1 << 20));
}  // namespace

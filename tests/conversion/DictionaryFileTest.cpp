// The dictionary file: written in the ANSI code page through a temporary
// file beside it that replaces it only once complete; what a replaced
// dictionary keeps (its permissions, its link, its attributes); and never
// the word list itself, under any name.
#include <gtest/gtest.h>

#include "ConvertList.h"
#include "DictionaryFile.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace lorvane;

namespace {
TEST(WriteFileText, WritesAnsiWithoutMarkOrAddedLineBreak) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  WriteBytes(out, std::string(1000, 'x'));  // longer old content leaves no trace
  size_t lost = 9;
  WriteFileText(U16(out), u"中国 zhong guo\r\nab", &lost);
  EXPECT_EQ(ReadBytes(out), kZhongGuo + " zhong guo\r\nab");
  EXPECT_EQ(lost, 0u);
  WriteFileText(U16(out), u"\u00B2中", &lost);
  EXPECT_EQ(ReadBytes(out), "?\xD6\xD0");
  EXPECT_EQ(lost, 1u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

struct Target {
  const char* why;
  std::vector<std::string> parts;
  std::string description;  // $: the path, %: the folder's path
};
void PrintTo(const Target& c, std::ostream* os) { *os << c.why; }

// Every unwritable target fails before anything is created or changed, and
// no temporary file stays behind.
class Unwritable : public testing::TestWithParam<Target> {};

TEST_P(Unwritable, FailsAndChangesNothing) {
  TempFolder folder;
  WriteBytes(folder / "locked.dic", "old");
  MakeReadOnly(folder / "locked.dic");
  fs::create_directory(folder / "dir");
  const fs::path path = Under(folder, GetParam().parts);
  EXPECT_EQ(FailureOf([&] { WriteFileText(U16(path), u"中国 zhong guo"); }),
            Described(GetParam().description, folder, path));
  EXPECT_EQ(ReadBytes(folder / "locked.dic"), "old");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dir", "locked.dic"}));
  EXPECT_TRUE(fs::is_empty(folder / "dir"));
}

INSTANTIATE_TEST_SUITE_P(
    WriteFileText, Unwritable,
    testing::Values(Target{"EmptyPath", {}, "没有指定要写入的辞典文件"},
                    Target{"MissingFolder", {"nofolder", "out.dic"}, "无法写入辞典文件 $：文件夹 %nofolder 不存在"},
                    Target{"ReadOnlyFile", {"locked.dic"}, "无法写入辞典文件 $：文件是只读的"},
                    Target{"AFolder", {"dir"}, "无法写入辞典文件 $：这是一个文件夹"}),
    WhyName());

// The word list under another name is refused before anything is written:
// the list stays as it was and no file is added.
class OwnList : public testing::TestWithParam<Target> {};

TEST_P(OwnList, IsNeverItsOwnDictionary) {
  TempFolder folder;
  const std::string list = Utf16ToUtf8(u"中国\n词语\n");  // UTF-8: a GBK rewrite could not be undone
  WriteBytes(folder / "list.txt", list);
  fs::create_directory(folder / "sub");
  fs::create_hard_link(folder / "list.txt", folder / "hard.txt");
#ifndef _WIN32
  fs::create_symlink(folder / "list.txt", folder / "link.dic");
#endif
  const std::vector<std::string> names = folder.Names();
  const fs::path out = Under(folder, GetParam().parts);
  const std::u16string failure =
      u"产出错误: 无法写入辞典文件 " + U16(out) + u"：这就是词条文件本身，写入会毁掉词条(" + kNow + u")";
  EXPECT_EQ(RunWindow(folder / "list.txt", out), (std::vector<std::u16string>{kStage1, kStage2, kStage3, failure}));
  EXPECT_EQ(ReadBytes(folder / "list.txt"), list);
  EXPECT_EQ(folder.Names(), names);
}

const Target kOwnList[] = {
    {"TheSamePath", {"list.txt"}, ""},
    {"AnotherSpelling", {".", "sub", "..", "list.txt"}, ""},
    {"AHardLink", {"hard.txt"}, ""},
#ifdef _WIN32
    {"AnotherCase", {"LIST.TXT"}, ""},
#else
    {"ASymbolicLinkToIt", {"link.dic"}, ""},
#endif
};
INSTANTIATE_TEST_SUITE_P(DictionaryFile, OwnList, testing::ValuesIn(kOwnList), WhyName());

#ifndef _WIN32
// The disk refuses the write (here a file size limit): the old dictionary
// stays whole and the temporary file goes.
TEST(WriteFileText, FailedWriteKeepsTheOldDictionary) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  WriteBytes(out, "old dictionary");
  std::string description;
  {
    const auto limit = LimitFileSize(8);
    description = FailureOf([&] { WriteFileText(U16(out), std::u16string(100, u'x')); });
  }
  EXPECT_EQ(description, "写入辞典文件 " + out.u8string() + " 失败：文件太大");
  EXPECT_EQ(ReadBytes(out), "old dictionary");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

// Files are closed on every path, failures included.
TEST(DictionaryFile, LeaveNoFileOpen) {
  auto openFiles = [] {
    size_t n = 0;
    for (auto& entry : fs::directory_iterator("/proc/self/fd")) n += entry.is_symlink();
    return n;
  };
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  fs::create_directory(folder / "dir");
  const size_t before = openFiles();
  ReadFileText(U16(folder / "list.txt"));
  WriteFileText(U16(folder / "out.dic"), u"x");
  FailureOf([&] { ReadFileText(U16(folder / "dir")); });
  FailureOf([&] { WriteFileText(U16(folder / "dir"), u"x"); });
  {
    const auto limit = LimitFileSize(1);
    FailureOf([&] { WriteFileText(U16(folder / "out.dic"), u"xyz"); });
  }
  EXPECT_EQ(openFiles(), before);
}

TEST(DictionaryFile, AReplacedDictionaryKeepsItsModeAndItsLink) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  // Readable by its group, by nobody else: not what a new file would get.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  WriteBytes(folder / "private.dic", "old");
  fs::permissions(folder / "private.dic", mode);
  fs::create_directory(folder / "real");
  WriteBytes(folder / "real" / "target.dic", "old");
  fs::create_symlink(fs::path("real") / "target.dic", folder / "link.dic");
  fs::create_symlink(fs::path("real") / "new.dic", folder / "dangling.dic");
  const std::string dictionary = kZhongGuo + " zhong guo";

  EXPECT_EQ(RunWindow(folder / "list.txt", folder / "private.dic").back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "private.dic"), dictionary);
  EXPECT_EQ(fs::status(folder / "private.dic").permissions() & fs::perms::all, mode);

  for (const char* link : {"link.dic", "dangling.dic"}) {
    EXPECT_EQ(RunWindow(folder / "list.txt", folder / link).back(), kDone) << link;
    EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(ReadBytes(folder / link), dictionary) << link;
  }
  EXPECT_EQ(ReadBytes(folder / "real" / "target.dic"), dictionary);
  EXPECT_EQ(ReadBytes(folder / "real" / "new.dic"), dictionary);
}
// While a private dictionary is being replaced, its new bytes are no one
// else's to read either; a new dictionary gets what any new file gets.
TEST(DictionaryFile, TheTemporaryFileOfAPrivateDictionaryIsPrivate) {
  TempFolder folder;
  WriteBytes(folder / "private.dic", "old");
  fs::permissions(folder / "private.dic", fs::perms::owner_read | fs::perms::owner_write);
  const mode_t mask = ::umask(022);
  auto temporaryMode = [&] {
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().extension() == ".tmp") return entry.status().permissions() & fs::perms::all;
    return fs::perms::unknown;
  };
  {
    DictionaryFile file(U16(folder / "private.dic"));
    file.Write("new");
    EXPECT_EQ(temporaryMode(), fs::perms::owner_read | fs::perms::owner_write);
    file.Commit();
  }
  EXPECT_EQ(ReadBytes(folder / "private.dic"), "new");
  EXPECT_EQ(fs::status(folder / "private.dic").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  {
    DictionaryFile file(U16(folder / "new.dic"));
    EXPECT_EQ(temporaryMode(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  }
  ::umask(mask);
}
#else
TEST(DictionaryFile, AReplacedDictionaryKeepsItsAttributes) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  WriteBytes(folder / "hidden.dic", "old");
  SetFileAttributesW((folder / "hidden.dic").c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(RunWindow(folder / "list.txt", folder / "hidden.dic").back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "hidden.dic"), kZhongGuo + " zhong guo");
  EXPECT_NE(GetFileAttributesW((folder / "hidden.dic").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}
#endif
}  // namespace

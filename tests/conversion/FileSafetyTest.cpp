// What must never happen to a user's files: a word list replaced by its own
// dictionary under any spelling, a replaced dictionary that changes what it
// is (its permissions, its link), and a UTF-16 list without a mark read as
// garbage, while real GBK and UTF-8 lists are never taken for UTF-16.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AnsiCodePage.h"
#include "ConvertList.h"
#include "DictionaryFile.h"
#include "ListEncoding.h"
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
const std::u16string kStage1 = u"[1/4]正在打开词条文件";
const std::u16string kStage2 = u"[2/4]正在生成Google辞典格式文件内容";
const std::u16string kStage3 = u"[3/4]正在写入Google辞典文件";
const std::u16string kDone = u"[4/4]成功写入Google辞典文件(" + kNow + u")";

std::vector<std::u16string> RunWindow(const fs::path& in, const fs::path& out) {
  ScriptedWindow window;
  window.inPath = U16(in);
  window.outPath = U16(out);
  RunState state;
  ConvertList(window, state);
  return window.statuses;
}

TEST(FileSafety, TheWordListIsNeverItsOwnDictionary) {
  TempFolder folder;
  const std::string list = Utf16ToUtf8(u"中国\n词语\n");  // UTF-8: a GBK rewrite could not be undone
  WriteBytes(folder / "list.txt", list);
  fs::create_directory(folder / "sub");
  fs::create_hard_link(folder / "list.txt", folder / "hard.txt");
  const struct {
    const char* why;
    fs::path out;
  } cases[] = {
      {"the same path", folder / "list.txt"},
      {"another spelling", folder.path() / "." / "sub" / ".." / "list.txt"},
      {"a hard link", folder / "hard.txt"},
#ifdef _WIN32
      {"another case", folder / "LIST.TXT"},
#else
      {"a symbolic link to it",
       [&] {
         fs::create_symlink(folder / "list.txt", folder / "link.dic");
         return folder / "link.dic";
       }()},
#endif
  };
  const std::vector<std::string> names = folder.Names();
  for (const auto& c : cases) {
    const std::u16string failure =
        u"产出错误: 无法写入辞典文件 " + U16(c.out) + u"：这就是词条文件本身，写入会毁掉词条(" + kNow + u")";
    EXPECT_EQ(RunWindow(folder / "list.txt", c.out), (std::vector<std::u16string>{kStage1, kStage2, kStage3, failure}))
        << c.why;
    EXPECT_EQ(ReadBytes(folder / "list.txt"), list) << c.why;
    EXPECT_EQ(folder.Names(), names) << c.why;
  }
}

#ifndef _WIN32
TEST(FileSafety, AReplacedDictionaryKeepsItsModeAndItsLink) {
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
TEST(FileSafety, TheTemporaryFileOfAPrivateDictionaryIsPrivate) {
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
TEST(FileSafety, AReplacedDictionaryKeepsItsAttributes) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", kZhongGuo);
  WriteBytes(folder / "hidden.dic", "old");
  SetFileAttributesW((folder / "hidden.dic").c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(RunWindow(folder / "list.txt", folder / "hidden.dic").back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "hidden.dic"), kZhongGuo + " zhong guo");
  EXPECT_NE(GetFileAttributesW((folder / "hidden.dic").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}
#endif

std::string Utf16Bytes(const std::u16string& text, bool big) {
  std::string bytes;
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += big ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// Real words, from the rime data the test command installs.
std::u16string RealWords(size_t count) {
  std::ifstream file("/usr/share/rime-data/luna_pinyin.dict.yaml");
  std::u16string words;
  std::string line;
  bool body = false;
  size_t n = 0;
  while (n < count && std::getline(file, line)) {
    if (line == "...") body = true;
    if (!body || line.empty() || line[0] == '#' || line == "...") continue;
    const std::u16string word = Utf8ToUtf16(line.substr(0, line.find('\t')));
    size_t lost = 0;
    TextToAnsi(word, &lost);
    if (lost) continue;
    words += word + u"\r\n";
    ++n;
  }
  return words;
}

TEST(FileSafety, Utf16WithoutAMarkIsReadAsUtf16) {
  const std::u16string text = u"中国\r\n词语\r\nabc\r\n";
  EXPECT_EQ(DecodeWordList(Utf16Bytes(text, false)), text);
  EXPECT_EQ(DecodeWordList(Utf16Bytes(text, true)), text);
  // Through the whole run as well.
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16Bytes(u"中国\r\n词语", true));
  EXPECT_EQ(RunWindow(folder / "list.txt", folder / "out.dic").back(), kDone);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu");
}

TEST(FileSafety, RealGbkAndUtf8ListsAreNotTakenForUtf16) {
  const std::u16string words = RealWords(3000);
  ASSERT_GT(words.size(), 4096u);  // more than the head the decision looks at
  EXPECT_EQ(DecodeWordList(TextToAnsi(words)), words);
  EXPECT_EQ(DecodeWordList(Utf16ToUtf8(words)), words);
  // Nor binary bytes that happen to hold NULs on both sides.
  const std::string both("a\0\0b", 4);
  EXPECT_EQ(DecodeWordList(both), std::u16string(u"a\0\0b", 4));
}
}  // namespace

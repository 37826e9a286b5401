// What only the Windows build does: wide paths, the read-only attribute,
// files held open by others, and the user's date and time formats.
#include <gtest/gtest.h>
#include <windows.h>

#include "DictionaryFile.h"
#include "Failure.h"
#include "ListEncoding.h"
#include "LocalDateTime.h"
#include "TestSupport.h"
#include "TextCase.h"
#include "WordList.h"

using namespace lorvane;

namespace {
// Reads and writes through paths whose characters only UTF-16 names can hold.
TEST(WindowsFiles, PathsBeyondTheAnsiCodePage) {
  TempFolder folder;
  // Hangul and an emoji: no ANSI (936) name could reach these files.
  const fs::path in = folder.path() / fs::path(L"\uD55C\U0001F600词条.txt");
  const fs::path out = folder.path() / fs::path(L"\uD55C辞典.dic");
  WriteBytes(in, kZhongGuo);
  EXPECT_EQ(ReadFileText(in.u16string()), u"中国");
  WriteFileText(out.u16string(), u"中国 zhong guo");
  EXPECT_EQ(ReadBytes(out), kZhongGuo + " zhong guo");
}

TEST(WindowsFiles, ReplacesAnExistingDictionaryAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  // The longer existing content shows whether the replacement truncates, since leftover x bytes
  // would follow "ab".
  WriteBytes(out, std::string(5000, 'x'));
  WriteFileText(out.u16string(), u"ab");
  EXPECT_EQ(ReadBytes(out), "ab");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

TEST(WindowsFiles, AListHeldExclusivelyCannotBeRead) {
  TempFolder folder;
  const fs::path in = folder / "list.txt";
  WriteBytes(in, "abc");
  // A share mode of 0 makes every other open fail while the handle is held.
  const HANDLE held = CreateFileW(in.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string description;
  try {
    ReadFileText(in.u16string());
  } catch (const Failure& failure) {
    description = failure.what();
  }
  // Closed before the check so TempFolder can remove the file.
  CloseHandle(held);
  EXPECT_EQ(description, "无法打开词条文件 " + in.u8string() + "：文件正被其他程序使用");
}

TEST(WindowsFiles, DictionaryHeldOpenIsLeftAsItWas) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  WriteBytes(out, "old");
  const HANDLE held = CreateFileW(out.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The file is held open without sharing, so the write must fail and leave "old" in place, with
  // no stray file beside it.
  EXPECT_THROW(WriteFileText(out.u16string(), u"new"), Failure);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(out), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}

TEST(WindowsFiles, DateAndTimeInTheUsersFormats) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t date[64], time[64];
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 64);
  const std::u16string text = LocalDateTimeText();
  // The seconds may have moved on; the date and the form may not.
  const std::u16string expectedDate(reinterpret_cast<const char16_t*>(date));
  // The expected form is the short date, a space, then the time.
  EXPECT_EQ(text.substr(0, expectedDate.size() + 1), expectedDate + u" ") << fs::path(text).u8string();
  // Compares only the time's length, because its digits may change between the two reads.
  EXPECT_EQ(text.size(), expectedDate.size() + 1 + std::char_traits<wchar_t>::length(time));
}

// Each character stays one UTF-16 unit after folding, and the CJK character is left as it is.
TEST(WindowsFiles, CaseFoldingKeepsTheLength) { EXPECT_EQ(FoldCase(u"AbÄΣЖ中"), u"abäσж中"); }
}  // namespace

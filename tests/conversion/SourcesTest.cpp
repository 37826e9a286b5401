// What front ends share from the core: word lists read through a reader at
// any offset (the page's browser file), the table of profiles and the
// separators' names.
#include <gtest/gtest.h>

#include <set>

#include "Failure.h"
#include "Profiles.h"
#include "Separators.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
// Next appends each piece to text and returns false once the list is done, so looping with nothing
// in the body gathers the whole text.
std::u16string ReadAll(WordList& list) {
  std::u16string text;
  while (list.Next(text)) {
  }
  return text;
}

// A reader over bytes that records the offsets it is asked for.
struct Reader {
  // The bytes served and, in order, the offset of every read asked for.
  std::string bytes;
  std::vector<uint64_t> offsets;
  // The function captures this, so the Reader must outlive any WordList given it.
  WordList::Reader Function() {
    return [this](uint64_t offset, char* buffer, size_t count) {
      offsets.push_back(offset);
      // At most count bytes from offset; fewer at the end of the bytes.
      const size_t n = std::min<size_t>(count, bytes.size() - static_cast<size_t>(offset));
      std::copy_n(bytes.data() + offset, n, buffer);
      return n;
    };
  }
};

class FromReader : public testing::TestWithParam<size_t> {};

TEST_P(FromReader, GivesTheTextOfTheSameBytesInMemory) {
  // A mark, a GBK-looking UTF-8 run and a surrogate pair, cut at every piece size.
  Reader reader;
  // A byte-order mark, CR LF and LF breaks, and a character outside the basic plane, cut at each
  // piece size below.
  reader.bytes = "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\r\n行政\n𠀀人\r\n说");
  // The name, the total byte count and the reader, with the parameter as the piece size.
  WordList list = WordList::FromReader(u"词.txt", reader.bytes.size(), reader.Function(), GetParam());
  // The byte-order mark is not part of the text.
  EXPECT_EQ(ReadAll(list), u"中国\r\n行政\n𠀀人\r\n说");
  EXPECT_EQ(list.BytesRead(), reader.bytes.size());
  EXPECT_EQ(list.TotalBytes(), reader.bytes.size());
  // Read in order from the start, after the encoding's own pass.
  const size_t last = reader.offsets.size();
  list.Rewind();
  EXPECT_EQ(ReadAll(list), u"中国\r\n行政\n𠀀人\r\n说");
  ASSERT_GT(reader.offsets.size(), last);
  // Reading again starts at offset zero, and each later read starts one piece after the one
  // before.
  EXPECT_EQ(reader.offsets[last], 0u);
  for (size_t i = last + 1; i < reader.offsets.size(); ++i)
    EXPECT_EQ(reader.offsets[i] - reader.offsets[i - 1], std::min<size_t>(GetParam(), reader.bytes.size() + 1));
}

// Piece sizes from one byte, cutting every sequence, to one larger than the whole list.
INSTANTIATE_TEST_SUITE_P(Pieces, FromReader, testing::Values(1, 2, 3, 5, 64, 1 << 20));

TEST(FromReaderFailures, EmptyFailsNamingTheList) {
  Reader reader;
  try {
    // With zero total bytes FromReader throws a Failure naming the list and its size, before any
    // read: the offsets stay empty.
    WordList::FromReader(u"空.txt", 0, reader.Function());
    FAIL() << "an empty list opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "词条文件 空.txt 是空的（0 字节），没有可读取的内容");
  }
  EXPECT_TRUE(reader.offsets.empty());
}

TEST(FromReaderFailures, TheReadersFailureIsTheRuns) {
  int calls = 0;
  // The first two reads give one byte each; every later read throws, so the throw lands after the
  // encoding's pass.
  auto failing = [&](uint64_t, char* buffer, size_t) -> size_t {
    if (++calls > 2) throw Failure("读取词条文件 x.txt 失败");  // after the encoding's pass
    buffer[0] = 'a';
    return 1;
  };
  // Two bytes read one at a time.
  WordList list = WordList::FromReader(u"x.txt", 2, failing, 1);
  std::u16string text;
  // The reader's Failure reaches the caller of Next.
  EXPECT_THROW(list.Next(text), Failure);
}

// Names are unique, FindProfile and InfoOf both return the address of the same row, and lookup is
// exact: "Rime" and the empty name find nothing.
TEST(ProfileTable, EveryProfileOnceByItsName) {
  const std::vector<ProfileInfo>& all = Profiles();
  ASSERT_GE(all.size(), 8u);
  EXPECT_EQ(all.front().profile, Profile::Default);
  std::set<std::u16string> names;
  for (const ProfileInfo& info : all) {
    const std::u16string name = info.name;
    EXPECT_TRUE(names.insert(name).second) << Utf16ToUtf8(name);
    ASSERT_EQ(FindProfile(name), &info);
    EXPECT_EQ(&InfoOf(info.profile), &info);
    EXPECT_NE(std::u16string(info.display), u"");
    EXPECT_NE(std::u16string(info.hint), u"");
    EXPECT_EQ(info.extension[0], u'.');
    EXPECT_NE(std::u16string(info.mediaType).find(u'/'), std::u16string::npos) << Utf16ToUtf8(name);
  }
  for (const char16_t* name :
       {u"default", u"google-tsv", u"rime", u"fcitx5", u"microsoft", u"libpinyin", u"gboard", u"macos"})
    EXPECT_NE(FindProfile(name), nullptr) << Utf16ToUtf8(name);
  EXPECT_EQ(FindProfile(u"Rime"), nullptr);
  EXPECT_EQ(FindProfile(u""), nullptr);
  EXPECT_EQ(std::u16string(InfoOf(Profile::Rime).extension), u".dict.yaml");
  EXPECT_EQ(std::u16string(InfoOf(Profile::Gboard).mediaType), u"application/zip");
  // The code-page formats name no charset: the system's code page.
  EXPECT_EQ(std::u16string(InfoOf(Profile::Default).mediaType), u"text/plain");
}

// Default and GoogleTsv take Char readings by default; every other profile takes Phrase.
TEST(ProfileTable, TheWindowsFormatsKeepCharacterReadingsTheEnginesReadWholeWords) {
  for (const ProfileInfo& info : Profiles()) {
    const bool windows = info.profile == Profile::Default || info.profile == Profile::GoogleTsv;
    EXPECT_EQ(DefaultReadings(info.profile), windows ? ReadingMode::Char : ReadingMode::Phrase)
        << Utf16ToUtf8(info.name);
  }
}

// A -s value, whether it means splitting by lines, and the literal text otherwise.
struct SeparatorCase {
  const char16_t* value;
  bool byLines;
  const char16_t* text;
};

class ParseSeparatorCase : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ParseSeparatorCase, NamesInAnyCaseAndEscapesInTheUsersOwn) {
  const SeparatorChoice choice = ParseSeparator(GetParam().value);
  EXPECT_EQ(choice.byLines, GetParam().byLines);
  EXPECT_EQ(choice.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ParseSeparatorCase,
                         testing::Values(SeparatorCase{u"line", true, u""}, SeparatorCase{u"NewLine", true, u""},
                                         SeparatorCase{u"space", false, u" "}, SeparatorCase{u"Enter", false, u"\r\n"},
                                         SeparatorCase{u"crlf", false, u"\r\n"}, SeparatorCase{u"TAB", false, u"\t"},
                                         SeparatorCase{u"cr", false, u"\r"}, SeparatorCase{u"lf", false, u"\n"},
                                         SeparatorCase{u"\\r\\n", false, u"\r\n"},
                                         SeparatorCase{u"a\\tb", false, u"a\tb"},
                                         SeparatorCase{u"\\\\n", false, u"\\n"}, SeparatorCase{u"\\x", false, u"\\x"},
                                         SeparatorCase{u"、", false, u"、"}, SeparatorCase{u"", false, u""},
                                         SeparatorCase{u"lines", false, u"lines"}));

// Each unlabeled entry is an alias of the entry before it: both texts null, or equal.
TEST(SeparatorNames, LineFirstAndEveryAliasAfterWhatItStandsFor) {
  const std::vector<SeparatorName>& names = SeparatorNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(std::u16string(names[0].name), u"line");
  ASSERT_NE(names[0].label, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].label) continue;
    ASSERT_GT(i, 0u);
    const bool sameAsBefore =
        (names[i].text == nullptr && names[i - 1].text == nullptr) ||
        (names[i].text && names[i - 1].text && std::u16string(names[i].text) == std::u16string(names[i - 1].text));
    EXPECT_TRUE(sameAsBefore) << Utf16ToUtf8(names[i].name);
  }
}
}  // namespace

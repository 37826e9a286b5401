// Word lists opened and read in pieces: from a file, from bytes or through a
// reader at any offset (the page's browser file); whatever the pieces' size,
// the text and the words are those of the whole list at once.
#include <gtest/gtest.h>

#include "Failure.h"
#include "ListEncoding.h"
#include "Splitters.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
struct Missing {
  const char* why;
  const char* name;
  std::string description;  // after the folder's path
};
void PrintTo(const Missing& c, std::ostream* os) { *os << c.why; }

class ReadFileFailure : public testing::TestWithParam<Missing> {};

TEST_P(ReadFileFailure, FailsNamingTheFile) {
  TempFolder folder;
  WriteBytes(folder / "empty.txt", "");
  fs::create_directory(folder / "dir");
  const std::string base = folder.path().u8string() + static_cast<char>(fs::path::preferred_separator);
  const std::string description = GetParam().description;
  const size_t at = description.find('%');
  EXPECT_EQ(FailureOf([&] { ReadFileText(U16(folder / GetParam().name)); }),
            description.substr(0, at) + base + description.substr(at + 1));
}

// % stands for the folder's path.
INSTANTIATE_TEST_SUITE_P(ReadFileText, ReadFileFailure,
                         testing::Values(Missing{"MissingFile", "missing.txt", "找不到词条文件 %missing.txt"},
                                         Missing{"ZeroBytes", "empty.txt",
                                                 "词条文件 %empty.txt 是空的（0 字节），没有可读取的内容"},
                                         Missing{"AFolder", "dir", "无法打开词条文件 %dir：这是一个文件夹"}),
                         WhyName());

TEST(ReadFileText, AnEmptyPathFails) {
  EXPECT_EQ(FailureOf([] { ReadFileText(u""); }), "找不到词条文件 ");
}

std::u16string ReadAll(WordList& list) {
  std::u16string text;
  while (list.Next(text)) {
  }
  return text;
}

// A reader over bytes that records the offsets it is asked for.
struct Reader {
  std::string bytes;
  std::vector<uint64_t> offsets;
  WordList::Reader Function() {
    return [this](uint64_t offset, char* buffer, size_t count) {
      offsets.push_back(offset);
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
  reader.bytes = "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\r\n行政\n𠀀人\r\n说");
  WordList list = WordList::FromReader(u"词.txt", reader.bytes.size(), reader.Function(), GetParam());
  EXPECT_EQ(ReadAll(list), u"中国\r\n行政\n𠀀人\r\n说");
  EXPECT_EQ(list.BytesRead(), reader.bytes.size());
  EXPECT_EQ(list.TotalBytes(), reader.bytes.size());
  // Read in order from the start, after the encoding's own pass.
  const size_t last = reader.offsets.size();
  list.Rewind();
  EXPECT_EQ(ReadAll(list), u"中国\r\n行政\n𠀀人\r\n说");
  ASSERT_GT(reader.offsets.size(), last);
  EXPECT_EQ(reader.offsets[last], 0u);
  for (size_t i = last + 1; i < reader.offsets.size(); ++i)
    EXPECT_EQ(reader.offsets[i] - reader.offsets[i - 1], std::min<size_t>(GetParam(), reader.bytes.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(Pieces, FromReader, testing::Values(1, 2, 3, 5, 64, 1 << 20));

TEST(FromReaderFailures, EmptyFailsNamingTheList) {
  Reader reader;
  try {
    WordList::FromReader(u"空.txt", 0, reader.Function());
    FAIL() << "an empty list opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "词条文件 空.txt 是空的（0 字节），没有可读取的内容");
  }
  EXPECT_TRUE(reader.offsets.empty());
}

TEST(FromReaderFailures, TheReadersFailureIsTheRuns) {
  int calls = 0;
  auto failing = [&](uint64_t, char* buffer, size_t) -> size_t {
    if (++calls > 2) throw Failure("读取词条文件 x.txt 失败");  // after the encoding's pass
    buffer[0] = 'a';
    return 1;
  };
  WordList list = WordList::FromReader(u"x.txt", 2, failing, 1);
  std::u16string text;
  EXPECT_THROW(list.Next(text), Failure);
}

std::vector<std::u16string> StreamedWords(const std::string& bytes, const std::u16string& sep, size_t piece) {
  WordList list = WordList::FromBytes(bytes, "empty", piece);
  std::vector<std::u16string> words;
  auto keep = [&](std::u16string_view word) { words.emplace_back(word); };
  Splitter splitter(sep);
  std::u16string text;
  while (list.Next(text)) {
    splitter.Feed(text, keep);
    text.clear();
  }
  splitter.Finish(keep);
  return words;
}

// The boundaries that matter cut a GBK pair, a UTF-8 sequence, a UTF-16
// unit, a byte-order mark, a CR LF or a longer separator, with letters
// matched in any case.
struct Streamed {
  const char* why;
  std::string bytes;
  std::u16string sep;
  std::vector<std::u16string> words;
};
void PrintTo(const Streamed& c, std::ostream* os) { *os << c.why; }

class InPieces : public testing::TestWithParam<Streamed> {};

TEST_P(InPieces, GiveTheWordsOfTheWhole) {
  const Streamed& c = GetParam();
  for (const size_t piece : {1, 2, 3, 4, 5, 7, 1 << 20})
    EXPECT_EQ(StreamedWords(c.bytes, c.sep, piece), c.words) << "pieces of " << piece;
  EXPECT_EQ(Split(DecodeWordList(c.bytes), c.sep), c.words) << "whole";
}

const std::string zg = kZhongGuo, cy = kCiYu;
INSTANTIATE_TEST_SUITE_P(
    WordList, InPieces,
    testing::Values(
        Streamed{"GbkPairsAndCrLf", zg + "\r\n" + cy + "\r\n", u"\r\n", {u"中国", u"词语", u""}},
        Streamed{"Utf8WithoutAMark", Utf16ToUtf8(u"中国\r\n词语"), u"\r\n", {u"中国", u"词语"}},
        Streamed{"Utf8WithItsMark", "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\n词语"), u"\n", {u"中国", u"词语"}},
        Streamed{"Utf8ASupplementaryCharacter", Utf16ToUtf8(u"𠀀中\t国"), u"\t", {u"𠀀中", u"国"}},
        Streamed{"Utf16Le", Utf16Bytes(u"中国\r\n词语", false, true), u"\r\n", {u"中国", u"词语"}},
        Streamed{"Utf16BeALoneLastByte", Utf16Bytes(u"中国 词语", true, true) + "x", u" ", {u"中国", u"词语\xFFFD"}},
        Streamed{"ALongerSeparatorInAnyCase", zg + "<br>" + cy + "<BR>" + zg, u"<Br>", {u"中国", u"词语", u"中国"}},
        Streamed{"ASeparatorThatAlmostMatches", zg + "<b<br" + cy, u"<Br>", {u"中国<b<br词语"}},
        Streamed{"LettersInAnyCase", "axbXc", u"x", {u"a", u"b", u"c"}},
        Streamed{"SeparatorsInARowAndAtBothEnds", "\r\n\r\n" + zg + "\r\n", u"\r\n", {u"", u"", u"中国", u""}},
        Streamed{"NoSeparatorOneWord", zg + "\r\n" + cy, u"", {u"中国\r\n词语"}},
        Streamed{"AGbkListThatIsValidUtf8Shuo", "\xCB\xB5", u"\r\n", {u"说"}},
        Streamed{"ALoneLeadByteAtTheEnd", zg + "\xD6", u"\r\n", {u"中国?"}},
        Streamed{"OnlyAByteOrderMark", "\xFE\xFF", u"\r\n", {}}),
    WhyName());
}  // namespace

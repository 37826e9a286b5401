// Word lists read in pieces: whatever the pieces' size, the words and the
// dictionary are those of the whole list at once. The boundaries that matter
// cut a GBK pair, a UTF-8 sequence, a UTF-16 unit, a byte-order mark, a CR LF
// or a longer separator, with letters matched in any case.
#include <gtest/gtest.h>

#include "ConvertList.h"
#include "DictionaryFile.h"
#include "DictionaryText.h"
#include "ListEncoding.h"
#include "Splitters.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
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

std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

std::string Utf16Be(const std::u16string& text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t c : text) bytes += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  return bytes;
}

TEST(Stream, PiecesGiveTheWordsOfTheWhole) {
  const std::string zg = kZhongGuo, cy = kCiYu;
  const struct {
    const char* why;
    std::string bytes;
    std::u16string sep;
    std::vector<std::u16string> words;
  } cases[] = {
      {"GBK pairs and CR LF", zg + "\r\n" + cy + "\r\n", u"\r\n", {u"中国", u"词语", u""}},
      {"UTF-8 without a mark", Utf16ToUtf8(u"中国\r\n词语"), u"\r\n", {u"中国", u"词语"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\n词语"), u"\n", {u"中国", u"词语"}},
      {"UTF-8, a supplementary character", Utf16ToUtf8(u"𠀀中\t国"), u"\t", {u"𠀀中", u"国"}},
      {"UTF-16 LE", Utf16Le(u"中国\r\n词语"), u"\r\n", {u"中国", u"词语"}},
      {"UTF-16 BE, a lone last byte", Utf16Be(u"中国 词语") + "x", u" ", {u"中国", u"词语\xFFFD"}},
      {"a longer separator in any case", zg + "<br>" + cy + "<BR>" + zg, u"<Br>", {u"中国", u"词语", u"中国"}},
      {"a separator that almost matches", zg + "<b<br" + cy, u"<Br>", {u"中国<b<br词语"}},
      {"letters in any case", "axbXc", u"x", {u"a", u"b", u"c"}},
      {"separators in a row and at both ends", "\r\n\r\n" + zg + "\r\n", u"\r\n", {u"", u"", u"中国", u""}},
      {"no separator: one word", zg + "\r\n" + cy, u"", {u"中国\r\n词语"}},
      {"a GBK list that is valid UTF-8 (说)", "\xCB\xB5", u"\r\n", {u"说"}},
      {"a lone lead byte at the end", zg + "\xD6", u"\r\n", {u"中国?"}},
      {"only a byte-order mark", "\xFE\xFF", u"\r\n", {}},
  };
  for (const auto& c : cases) {
    for (const size_t piece : {1, 2, 3, 4, 5, 7, 1 << 20}) {
      EXPECT_EQ(StreamedWords(c.bytes, c.sep, piece), c.words) << c.why << ", pieces of " << piece;
    }
    EXPECT_EQ(Split(DecodeWordList(c.bytes), c.sep), c.words) << c.why << ", whole";
  }
}

TEST(Stream, LinesWhateverTheBreakAndThePieces) {
  const std::u16string text = u"a\r\nb\rc\n\r\nd\r\n\r";
  const std::vector<std::u16string> expected = {u"a", u"b", u"c", u"", u"d", u""};
  for (size_t piece = 1; piece <= text.size(); ++piece) {
    std::vector<std::u16string> lines;
    auto keep = [&](std::u16string_view line) { lines.emplace_back(line); };
    LineSplitter splitter;
    for (size_t at = 0; at < text.size(); at += piece) splitter.Feed(std::u16string_view(text).substr(at, piece), keep);
    splitter.Finish(keep);
    EXPECT_EQ(lines, expected) << "pieces of " << piece;
  }
}

// The window's run with a list read a byte at a time writes what it writes
// with the list read at once; so does a second pass after the path changed.
TEST(Stream, RunInPiecesWritesTheSameDictionary) {
  TempFolder folder;
  const std::string list = "\xEF\xBB\xBF" + Utf16ToUtf8(u"中国\r\n词语\r\n\r\nabc\r\n说");
  WriteBytes(folder / "list.txt", list);
  std::string expected;
  for (const size_t piece : {1, 3, 1 << 20}) {
    ScriptedWindow window;
    window.inPath = U16(folder / "list.txt");
    window.outPath = U16(folder / "out.dic");
    RunState state;
    ConvertList(window, state, HalvikSyllables(), piece);
    ASSERT_EQ(window.statuses.size(), 4u) << Utf16ToUtf8(window.Status());
    const std::string dictionary = ReadBytes(folder / "out.dic");
    if (expected.empty()) expected = dictionary;
    EXPECT_EQ(dictionary, expected) << "pieces of " << piece;
  }
  EXPECT_EQ(expected, kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu\r\n\r\nabc   \r\n\xCB\xB5 shuo");
}
}  // namespace

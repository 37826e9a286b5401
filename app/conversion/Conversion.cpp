#include "Conversion.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "AnsiCodePage.h"
#include "Dictionary.h"
#include "Failure.h"
#include "TextUtf8.h"

namespace {
// Lines are written in batches of about this many bytes.
constexpr size_t kBatch = 1 << 16;

// The lines being made, as bytes in the ANSI code page: short appends
// without std::string's checks and call each time.
class Lines {
 public:
  Lines() : buffer_(kBatch + 4096, '\0') {}
  void append(std::string_view bytes) {
    if (used_ + bytes.size() > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes.size()));
    char* to = buffer_.data() + used_;
    for (const char b : bytes) *to++ = b;
    used_ += bytes.size();
  }
  // bytes from the syllable cache, readable SyllableCache::kSlack bytes past
  // their end: most are copied as one fixed-size block.
  void appendCached(std::string_view bytes) {
    constexpr size_t kBlock = SyllableCache::kSlack;
    if (bytes.size() > kBlock || used_ + kBlock > buffer_.size()) return append(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), kBlock);
    used_ += bytes.size();
  }
  size_t size() const { return used_; }
  void resize(size_t size) { used_ = size; }
  char& operator[](size_t i) { return buffer_[i]; }
  std::string_view view() const { return std::string_view(buffer_.data(), used_); }
  void clear() { used_ = 0; }

 private:
  std::string buffer_;
  size_t used_ = 0;
};

class DiscardingSink : public DictionarySink {
 public:
  void Write(std::string_view) override {}
  bool Failed() const override { return false; }
  void Commit() override {}
};

// What is trimmed around a word read by lines: spaces (the ideographic one
// too) and tabs.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }

// One pass over the list into sink. A UTF-8 profile's lines come from
// writer, after header.
void Pass(WordList& list, const std::u16string& separator, const ConversionSettings& settings, const LineWriter* writer,
          const std::string& header, SyllableCache& syllables, DictionarySink& sink, ConversionFrontEnd& frontEnd,
          ConversionSummary& summary) {
  const Profile profile = settings.profile;
  std::u16string text;
  Lines lines;
  lines.append(header);
  auto flush = [&] {
    sink.Write(lines.view());
    lines.clear();
  };
  // The word as the code page writes it.
  auto putWord = [&](std::u16string_view word) {
    const size_t start = lines.size();
    size_t lost = 0;
    for (const char16_t c : word) {
      if (c >= 0xD800 && c < 0xE000) {
        // A surrogate pair is one character to the code page: the word
        // goes as a whole.
        lines.resize(start);
        lines.append(TextToAnsi(word, &lost));
        break;
      }
      bool missing = false;
      lines.appendCached(syllables.Bytes(c, missing));
      lost += missing;
    }
    summary.lost += lost;
  };
  // Where a word's syllables come from: the library's, one per character
  // through the cache, or, when phrase readings are asked for, theirs where
  // they give one. " xing" for each of the library's slots, readable
  // SyllableCache::kSlack bytes past its end.
  std::vector<std::string> spacedSlots;
  if (settings.readings) {
    for (uint16_t slot = 0; slot <= 410; ++slot)
      spacedSlots.push_back(" " + std::string(PhraseReadings::Syllable(slot)) +
                            std::string(SyllableCache::kSlack, '\0'));
  }
  std::vector<CharReading> reading;
  bool doubtful = false;
  // The phrase readings of word; doubtful when it rests on a default.
  auto readWord = [&](std::u16string_view word) {
    settings.readings->Read(word, settings.mode, reading);
    doubtful = std::any_of(reading.begin(), reading.end(), [](const CharReading& r) { return r.doubtful; });
  };
  // A word just written: counted and told when its reading is in doubt.
  auto written = [&](std::u16string_view word) {
    ++summary.lines;
    if (!doubtful) return;
    ++summary.doubtful;
    if (settings.onDoubtful) settings.onDoubtful(summary.words, word, reading);
  };
  // Where the summary names the word being made.
  uint64_t lineNumber = 0;
  auto where = [&] { return settings.byLines ? lineNumber : summary.words; };
  // A space and character i's syllable, after readWord.
  auto spacedOf = [&](std::u16string_view word, size_t i) {
    const uint16_t slot = reading[i].slot;
    return slot ? std::string_view(spacedSlots[slot]).substr(0, spacedSlots[slot].size() - SyllableCache::kSlack)
                : syllables.Spaced(word[i]);
  };
  // GetPY's annotation, or the readings'; true when a character has no
  // syllable.
  auto putAnnotation = [&](std::u16string_view word) {
    bool lacks = false;
    if (!settings.readings) {
      for (const char16_t c : word) {
        const std::string_view spaced = syllables.Spaced(c);
        lacks = lacks || spaced.size() == 1;
        lines.appendCached(spaced);
      }
      return lacks;
    }
    readWord(word);
    for (size_t i = 0; i < word.size(); ++i) {
      const std::string_view spaced = spacedOf(word, i);
      lacks = lacks || spaced.size() == 1;
      lines.appendCached(spaced);
    }
    return lacks;
  };
  // The word's syllables as ASCII text; false when a character has none.
  auto readSyllables = [&](std::u16string_view word, WordSyllables& out) {
    out.clear();
    if (settings.readings) readWord(word);
    for (size_t i = 0; i < word.size(); ++i) {
      const std::string_view spaced = settings.readings ? spacedOf(word, i) : syllables.Spaced(word[i]);
      if (spaced.size() <= 1) return false;
      out.push_back(spaced.substr(1));
    }
    return true;
  };
  auto lacking = [&] {
    if (++summary.lacking <= ConversionSummary::kShown) summary.firstLacking.push_back(where());
  };
  // A UTF-8 profile's line: written whole, or the word left out and
  // counted with the reason its engine cannot take it.
  WordSyllables read, spelled;
  std::string utf8, line, unknown;
  auto putUtf8Line = [&](std::u16string_view word) {
    if (word.empty()) return;  // no word, no line
    if (!readSyllables(word, read)) return lacking();
    switch (writer->Spell(read, spelled, unknown)) {
      case Refusal::None:
        utf8.clear();
        AppendUtf8(word, utf8);
        line.clear();
        writer->Line(utf8, spelled, line);
        lines.append(line);
        written(word);
        break;
      case Refusal::UnknownSyllable:
        if (summary.unknownSyllable.count == 0) summary.firstUnknown = unknown;
        summary.unknownSyllable.Add(where());
        break;
      case Refusal::TooLong: summary.tooLong.Add(where()); break;
    }
  };
  auto onWord = [&](std::u16string_view word) {
    ++summary.words;
    summary.oneWordOfManyLines = summary.words == 1 && word.find_first_of(u"\r\n") != std::u16string_view::npos;
    if (!word.empty() && word.back() == u'\r') ++summary.endingInCr;
    doubtful = false;
    if (profile == Profile::Default) {
      if (summary.words > 1) lines.append("\r\n");
      putWord(word);
      if (putAnnotation(word)) lacking();
      written(word);
    } else if (writer) {
      putUtf8Line(word);
    } else {
      const size_t start = lines.size();
      const uint64_t lost = summary.lost;
      putWord(word);
      lines.append("\t1");
      const size_t tab = lines.size();
      // The annotation's leading space becomes the second TAB.
      const bool lacks = putAnnotation(word);
      if (lacks || word.empty()) {
        if (lacks) lacking();
        lines.resize(start);
        summary.lost = lost;  // nothing of the word is written
      } else {
        lines[tab] = '\t';
        lines.append("\r\n");
        written(word);
      }
    }
    if (lines.size() >= kBatch) flush();
    frontEnd.BetweenWords(list);
  };
  auto onLine = [&](std::u16string_view row) {
    ++lineNumber;
    const size_t first = std::find_if_not(row.begin(), row.end(), IsBlank) - row.begin();
    const size_t end = row.rend() - std::find_if_not(row.rbegin(), row.rend(), IsBlank);
    if (first >= end) {
      ++summary.blankLines;
    } else if (row[first] == u'#') {
      ++summary.commentLines;
    } else {
      onWord(row.substr(first, end - first));
    }
  };
  Splitter splitter(separator);
  LineSplitter lineSplitter;
  try {
    // A failed write ends the pass early; Commit reports it.
    while (!sink.Failed() && list.Next(text)) {
      if (settings.byLines)
        lineSplitter.Feed(text, onLine);
      else
        splitter.Feed(text, onWord);
      text.clear();
    }
    if (!sink.Failed()) {
      if (settings.byLines)
        lineSplitter.Finish(onLine);
      else
        splitter.Finish(onWord);
    }
  } catch (const std::bad_alloc&) {
    // Everything else is bounded; a word is held whole.
    throw Failure("内存不足：第 " + std::to_string(summary.words + 1) + " 个词太长，超出了本程序能容纳的大小");
  } catch (const std::length_error&) {
    throw Failure("内存不足：第 " + std::to_string(summary.words + 1) + " 个词太长，超出了本程序能容纳的大小");
  }
  flush();
}

// Why a list of words gave no line at all; splitAtLf: split at LF only.
std::string NothingWritten(const ConversionSummary& summary, bool splitAtLf) {
  std::string why;
  auto add = [&](uint64_t count, const std::string& what) {
    if (count) why += (why.empty() ? "" : "，") + std::to_string(count) + " 个词" + what;
  };
  add(summary.lacking, "含有没有拼音的字符");
  add(summary.unknownSyllable.count, "含有输入法不认识的拼音（如 " + summary.firstUnknown + "）");
  add(summary.tooLong.count, "超过输入法能收的 " + std::to_string(summary.maxCharacters) + " 个字");
  add(summary.words - summary.lacking - summary.unknownSyllable.count - summary.tooLong.count, "是空的");
  std::string text = "没有一个词写入辞典：全部 " + std::to_string(summary.words) + " 个词都未写入（" + why + "）";
  if (splitAtLf && summary.endingInCr)
    text += "。" + std::to_string(summary.endingInCr) +
            " 个词以 CR 结尾：词条文件的行尾是 CR LF，而分隔符只是 LF，行尾的 CR 留在了词里";
  return text + "。辞典文件保持原样";
}
}  // namespace

std::string Convert(ConversionFrontEnd& frontEnd, SyllableCache& syllables, const ConversionSettings& settings,
                    ConversionSummary& summary) {
  try {
    frontEnd.Reached(Stage::Opening);
    std::optional<WordList> list = frontEnd.OpenList(settings.piece);
    const std::u16string separator = frontEnd.Separator();

    frontEnd.Reached(Stage::Annotating);
    if (!list) throw Failure(kNoWordsDescription);
    // The lines go straight to the dictionary's temporary file. A path that
    // cannot take it yet is reported when the dictionary is written, as it
    // always was.
    const std::u16string firstPath = frontEnd.OutPath();
    // The word list must never become its own dictionary.
    auto open = [&](const std::u16string& path) {
      std::unique_ptr<DictionarySink> opened = frontEnd.OpenDictionary(path);
      opened->MustNotBe(list->Identity());
      return opened;
    };
    std::unique_ptr<DictionarySink> sink;
    try {
      sink = open(firstPath);
    } catch (const Failure&) {
    }
    const std::unique_ptr<LineWriter> writer = MakeLineWriter(settings.profile);
    auto header = [&](const std::u16string& path) { return writer ? writer->Header(path) : std::string(); };
    auto pass = [&](DictionarySink& to, const std::u16string& path) {
      summary.maxCharacters = writer ? writer->MaxCharacters() : 0;
      Pass(*list, separator, settings, writer.get(), header(path), syllables, to, frontEnd, summary);
    };
    DiscardingSink discard;
    pass(sink ? *sink : discard, firstPath);
    if (summary.words == 0) {
      // Read by lines, a list may hold lines and still no word.
      if (settings.byLines && summary.blankLines + summary.commentLines > 0)
        throw Failure("词条文件里只有空行和注释行（" + std::to_string(summary.blankLines) + " 个空行、" +
                      std::to_string(summary.commentLines) + " 个注释行），没有词");
      throw Failure(kNoWordsDescription);
    }

    frontEnd.Reached(Stage::Writing);
    const std::u16string path = frontEnd.OutPath();
    if (!sink || path != firstPath) {
      // Named or made writable while the text was made: once more, for the
      // path as it is now.
      sink.reset();
      sink = open(path);
      list->Rewind();
      summary = ConversionSummary();
      pass(*sink, path);
    }
    if (summary.lines == 0) throw Failure(NothingWritten(summary, !settings.byLines && separator == u"\n"));
    sink->Commit();
    frontEnd.Reached(Stage::Done);
    return {};
  } catch (...) {
    return DescribeFailure(std::current_exception());
  }
}

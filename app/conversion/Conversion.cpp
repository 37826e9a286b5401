#include "Conversion.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "AnsiCodePage.h"
#include "Dictionary.h"
#include "Failure.h"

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

// One pass over the list into sink.
void Pass(WordList& list, const std::u16string& separator, const ConversionSettings& settings,
          SyllableCache& syllables, DictionarySink& sink, ConversionFrontEnd& frontEnd, ConversionSummary& summary) {
  const Profile profile = settings.profile;
  std::u16string text;
  Lines lines;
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
  // " xing" for each slot, readable SyllableCache::kSlack bytes past its end.
  std::vector<std::string> spacedSlots;
  if (settings.readings) {
    for (uint16_t slot = 0; slot <= 410; ++slot)
      spacedSlots.push_back(" " + std::string(PhraseReadings::Syllable(slot)) + std::string(SyllableCache::kSlack, '\0'));
  }
  std::vector<CharReading> reading;
  // GetPY's annotation, or the readings' where they give one; true when a
  // character has no syllable.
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
    settings.readings->Read(word, settings.mode, reading);
    bool doubtful = false;
    for (size_t i = 0; i < word.size(); ++i) {
      const std::string_view spaced =
          reading[i].slot ? std::string_view(spacedSlots[reading[i].slot].data(), spacedSlots[reading[i].slot].size() - SyllableCache::kSlack)
                          : syllables.Spaced(word[i]);
      lacks = lacks || spaced.size() == 1;
      doubtful = doubtful || reading[i].doubtful;
      lines.appendCached(spaced);
    }
    if (doubtful) {
      ++summary.doubtful;
      if (settings.onDoubtful) settings.onDoubtful(summary.words, word, reading);
    }
    return lacks;
  };
  auto lacking = [&] {
    if (++summary.lacking <= ConversionSummary::kShown) summary.firstLacking.push_back(summary.words);
  };
  auto onWord = [&](std::u16string_view word) {
    ++summary.words;
    summary.oneWordOfManyLines =
        summary.words == 1 && word.find_first_of(u"\r\n") != std::u16string_view::npos;
    if (profile == Profile::Default) {
      if (summary.words > 1) lines.append("\r\n");
      putWord(word);
      if (putAnnotation(word)) lacking();
      ++summary.lines;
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
        ++summary.lines;
      }
    }
    if (lines.size() >= kBatch) flush();
    frontEnd.BetweenWords(list);
  };
  auto onLine = [&](std::u16string_view line) {
    const size_t first = std::find_if_not(line.begin(), line.end(), IsBlank) - line.begin();
    const size_t end = line.rend() - std::find_if_not(line.rbegin(), line.rend(), IsBlank);
    if (first >= end) {
      ++summary.blankLines;
    } else if (line[first] == u'#') {
      ++summary.commentLines;
    } else {
      onWord(line.substr(first, end - first));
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
    DiscardingSink discard;
    Pass(*list, separator, settings, syllables, sink ? *sink : discard, frontEnd, summary);
    if (summary.words == 0) throw Failure(kNoWordsDescription);

    frontEnd.Reached(Stage::Writing);
    const std::u16string path = frontEnd.OutPath();
    if (!sink || path != firstPath) {
      // Named or made writable while the text was made: once more, for the
      // path as it is now.
      sink.reset();
      sink = open(path);
      list->Rewind();
      summary = ConversionSummary();
      Pass(*list, separator, settings, syllables, *sink, frontEnd, summary);
    }
    sink->Commit();
    frontEnd.Reached(Stage::Done);
    return {};
  } catch (...) {
    return DescribeFailure(std::current_exception());
  }
}

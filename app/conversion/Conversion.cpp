#include "Conversion.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "AnsiCodePage.h"
#include "Dictionary.h"
#include "Failure.h"

namespace {
// Lines are encoded and written in batches of about this many units.
constexpr size_t kBatch = 1 << 15;

// The lines being made, up to a batch: short appends without the checks
// and the call of std::u16string::append each time.
class Lines {
 public:
  Lines() : buffer_(kBatch + 4096, u'\0') {}
  void append(std::u16string_view text) {
    if (used_ + text.size() > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + text.size()));
    char16_t* to = buffer_.data() + used_;
    for (const char16_t c : text) *to++ = c;
    used_ += text.size();
  }
  size_t size() const { return used_; }
  void resize(size_t size) { used_ = size; }
  char16_t& operator[](size_t i) { return buffer_[i]; }
  std::u16string_view view() const { return std::u16string_view(buffer_.data(), used_); }
  void clear() { used_ = 0; }

 private:
  std::u16string buffer_;
  size_t used_ = 0;
};

class DiscardingSink : public DictionarySink {
 public:
  void Write(std::string_view) override {}
  bool Failed() const override { return false; }
  void Commit() override {}
};

// One pass over the list into sink.
void Pass(WordList& list, const std::u16string& separator, Profile profile, SyllableCache& syllables,
          DictionarySink& sink, ConversionFrontEnd& frontEnd, ConversionSummary& summary) {
  std::u16string text;
  Lines lines;
  auto flush = [&] {
    size_t lost = 0;
    sink.Write(TextToAnsi(lines.view(), &lost));
    summary.lost += lost;
    lines.clear();
  };
  auto lacking = [&] {
    if (++summary.lacking <= ConversionSummary::kShown) summary.firstLacking.push_back(summary.words);
  };
  auto onWord = [&](std::u16string_view word) {
    ++summary.words;
    if (profile == Profile::Default) {
      if (summary.words > 1) lines.append(u"\r\n");
      lines.append(word);
      if (syllables.Annotate(word, lines)) lacking();
      ++summary.lines;
    } else {
      const size_t start = lines.size();
      lines.append(word);
      lines.append(u"\t1");
      const size_t tab = lines.size();
      // The annotation's leading space becomes the second TAB.
      if (syllables.Annotate(word, lines)) {
        lacking();
        lines.resize(start);
      } else if (word.empty()) {
        lines.resize(start);
      } else {
        lines[tab] = u'\t';
        lines.append(u"\r\n");
        ++summary.lines;
      }
    }
    if (lines.size() >= kBatch) flush();
    frontEnd.BetweenWords(list);
  };
  Splitter splitter(separator);
  try {
    // A failed write ends the pass early; Commit reports it.
    while (!sink.Failed() && list.Next(text)) {
      splitter.Feed(text, onWord);
      text.clear();
    }
    if (!sink.Failed()) splitter.Finish(onWord);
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
    std::unique_ptr<DictionarySink> sink;
    try {
      sink = frontEnd.OpenDictionary(firstPath);
    } catch (const Failure&) {
    }
    DiscardingSink discard;
    Pass(*list, separator, settings.profile, syllables, sink ? *sink : discard, frontEnd, summary);
    if (summary.words == 0) throw Failure(kNoWordsDescription);

    frontEnd.Reached(Stage::Writing);
    const std::u16string path = frontEnd.OutPath();
    if (!sink || path != firstPath) {
      // Named or made writable while the text was made: once more, for the
      // path as it is now.
      sink.reset();
      sink = frontEnd.OpenDictionary(path);
      list->Rewind();
      summary = ConversionSummary();
      Pass(*list, separator, settings.profile, syllables, *sink, frontEnd, summary);
    }
    sink->Commit();
    frontEnd.Reached(Stage::Done);
    return {};
  } catch (...) {
    return DescribeFailure(std::current_exception());
  }
}

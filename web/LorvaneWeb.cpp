// The page's front end over the one conversion, run inside a Web Worker: the
// word list is the user's File, read in pieces through the worker's
// FileReaderSync; the dictionary and the review list go out in pieces to
// Blob parts (web/worker.js); nothing is kept whole in memory.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <chrono>
#include <string>

#include "AnsiCodePage.h"
#include "Conversion.h"
#include "Failure.h"
#include "GetPY.h"
#include "HalvikBinding.h"
#include "OutputBuffer.h"
#include "Profiles.h"
#include "ReviewList.h"
#include "Separators.h"
#include "TextUtf8.h"
#include "Version.h"
#include "WordList.h"

// The worker's side (web/worker.js), called synchronously.
EM_JS(double, lorvane_read, (double offset, char* buffer, double count), {
  var bytes = self.lorvaneWorker.read(offset, count);
  if (!bytes) return -1;
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// count < 0: the stream starts again.
EM_JS(void, lorvane_write, (int stream, const char* bytes, double count),
      { self.lorvaneWorker.write(stream, count < 0 ? null : HEAPU8.slice(bytes, bytes + count)); });
EM_JS(void, lorvane_progress, (double read, double total, double words),
      { self.lorvaneWorker.progress(read, total, words); });

namespace lorvane {
namespace {
using emscripten::val;

enum Stream { kDictionary = 0, kReview = 1 };

// The dictionary's bytes, handed to the worker as they are made.
class BlobSink : public DictionarySink {
 public:
  void Write(std::string_view bytes) override {
    if (!bytes.empty()) lorvane_write(kDictionary, bytes.data(), static_cast<double>(bytes.size()));
  }
  bool Failed() const override { return false; }
  void Commit() override {}
};

// Counts what it is given: the size of a format's header.
class CountingSink : public DictionarySink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  bool Failed() const override { return false; }
  void Commit() override {}
  uint64_t size = 0;
};

class PageRun : public ConversionFrontEnd {
 public:
  PageRun(std::u16string listName, double listSize, std::u16string separator, std::u16string outName)
      : listName_(std::move(listName)),
        listSize_(static_cast<uint64_t>(listSize)),
        separator_(std::move(separator)),
        outName_(std::move(outName)) {}

  std::optional<WordList> OpenList(size_t piece) override {
    const std::string name = Utf16ToUtf8(listName_);
    return WordList::FromReader(
        listName_, listSize_,
        [name](uint64_t offset, char* buffer, size_t count) {
          const double n = lorvane_read(static_cast<double>(offset), buffer, static_cast<double>(count));
          if (n < 0) throw Failure("读取词条文件 " + name + " 失败：浏览器读不到它（文件也许已被移动或改动）");
          return static_cast<size_t>(n);
        },
        piece);
  }
  std::u16string Separator() override { return separator_; }
  std::u16string OutPath() override { return outName_; }
  std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string&) override {
    return std::make_unique<BlobSink>();
  }
  // A few times a second, how far the list has been read.
  void BetweenWords(const WordList& list) override {
    if (++words_ % 4096 != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - shownAt_ < std::chrono::milliseconds(100)) return;
    shownAt_ = now;
    lorvane_progress(static_cast<double>(list.BytesRead()), static_cast<double>(list.TotalBytes()),
                     static_cast<double>(words_));
  }

 private:
  std::u16string listName_;
  uint64_t listSize_;
  std::u16string separator_, outName_;
  uint64_t words_ = 0;
  std::chrono::steady_clock::time_point shownAt_;
};

val Numbers(const std::vector<uint64_t>& numbers) {
  val list = val::array();
  for (const uint64_t n : numbers) list.call<void>("push", static_cast<double>(n));
  return list;
}

val LeftOut(const ConversionSummary::LeftOut& leftOut) {
  val o = val::object();
  o.set("count", static_cast<double>(leftOut.count));
  o.set("first", Numbers(leftOut.first));
  return o;
}

val SummaryOf(const ConversionSummary& s) {
  val o = val::object();
  o.set("words", static_cast<double>(s.words));
  o.set("lines", static_cast<double>(s.lines));
  o.set("lacking", static_cast<double>(s.lacking));
  o.set("firstLacking", Numbers(s.firstLacking));
  o.set("lost", static_cast<double>(s.lost));
  o.set("doubtful", static_cast<double>(s.doubtful));
  o.set("blankLines", static_cast<double>(s.blankLines));
  o.set("commentLines", static_cast<double>(s.commentLines));
  o.set("oneWordOfManyLines", s.oneWordOfManyLines);
  o.set("unknownSyllable", LeftOut(s.unknownSyllable));
  o.set("firstUnknown", s.firstUnknown);
  o.set("tooLong", LeftOut(s.tooLong));
  o.set("maxCharacters", static_cast<double>(s.maxCharacters));
  o.set("codeTooLong", LeftOut(s.codeTooLong));
  o.set("maxCodeLetters", static_cast<double>(s.maxCodeLetters));
  o.set("shown", static_cast<double>(ConversionSummary::kShown));
  return o;
}

// Every profile, as the core lists them: the page's menu needs no edit for a
// new one.
val ProfileList() {
  val list = val::array();
  for (const ProfileInfo& info : Profiles()) {
    val o = val::object();
    o.set("name", Utf16ToUtf8(info.name));
    o.set("displayName", Utf16ToUtf8(info.display));
    o.set("extension", Utf16ToUtf8(info.extension));
    o.set("hint", Utf16ToUtf8(info.hint));
    o.set("engine", Utf16ToUtf8(info.engine));
    o.set("readings", std::string(DefaultReadings(info.profile) == ReadingMode::Phrase ? "phrase" : "char"));
    o.set("mediaType", Utf16ToUtf8(info.mediaType));
    list.call<void>("push", o);
  }
  return list;
}

// The separators' names with their labels (aliases left out).
val SeparatorList() {
  val list = val::array();
  for (const SeparatorName& name : SeparatorNames()) {
    if (!name.label) continue;
    val o = val::object();
    o.set("name", Utf16ToUtf8(name.name));
    o.set("label", std::string(name.label));
    list.call<void>("push", o);
  }
  return list;
}

std::string Version() { return LORVANE_VERSION_TEXT; }

// What a request asks for, read and checked.
struct PageRequest {
  const ProfileInfo* profile = nullptr;
  ReadingMode mode = ReadingMode::Char;
  SeparatorChoice separator;
  std::u16string listName, outName;
  double listSize = 0;
};

PageRequest ReadRequest(const val& request) {
  PageRequest asked;
  const std::string profile = request["profile"].as<std::string>();
  asked.profile = FindProfile(Utf8ToUtf16(profile));
  if (!asked.profile) throw Failure("未知的输出格式 " + profile);
  const std::string mode = request["readings"].as<std::string>();
  if (mode != "char" && mode != "phrase") throw Failure("未知的读音方式 " + mode);
  asked.mode = mode == "phrase" ? ReadingMode::Phrase : ReadingMode::Char;
  asked.separator = ParseSeparator(Utf8ToUtf16(request["separator"].as<std::string>()));
  asked.listName = Utf8ToUtf16(request["listName"].as<std::string>());
  asked.listSize = request["listSize"].as<double>();
  asked.outName = Utf8ToUtf16(request["outName"].as<std::string>());
  return asked;
}

// The user's own readings: an array of {name, bytes (Uint8Array)}. Returns
// how many files there were.
unsigned AddCorrections(const val& corrections, PhraseReadings& readings) {
  const unsigned count = corrections["length"].as<unsigned>();
  for (unsigned k = 0; k < count; ++k) {
    const std::string bytes = corrections[k]["bytes"].as<std::string>();
    readings.AddUserText(DecodeWordList(bytes), corrections[k]["name"].as<std::string>());
  }
  return count;
}

void WriteReview(const std::string& bytes) {
  if (!bytes.empty()) lorvane_write(kReview, bytes.data(), static_cast<double>(bytes.size()));
}

// Phrase mode: the review list to the worker as the words come, afresh when
// the run begins again.
void StreamReview(ReviewLines& lines, ConversionSettings& settings) {
  WriteReview(kReviewHeader);
  settings.onDoubtful = [&lines](uint64_t number, std::u16string_view word, const std::vector<CharReading>& r) {
    if (lines.Restarted(number)) {
      lorvane_write(kReview, nullptr, -1);
      WriteReview(kReviewHeader);
    }
    WriteReview(lines.Line(word, r));
  };
}

// The run a request asks for. Returns the failure's description (empty on
// success); reviewWords: how many words the review list holds.
std::string RunRequest(const PageRequest& asked, const val& corrections, ConversionSummary& summary,
                       size_t& reviewWords) {
  SyllableCache syllables(HalvikSyllables());
  ConversionSettings settings;
  settings.profile = asked.profile->profile;
  settings.byLines = asked.separator.byLines;
  // The table and the user's files first: a bad line fails the run before
  // anything is written.
  PhraseReadings readings;
  const bool phrase = asked.mode == ReadingMode::Phrase;
  if (phrase) readings.LoadTable(PhraseReadings::ShippedTable());
  if (AddCorrections(corrections, readings) || phrase) {
    settings.readings = &readings;
    settings.mode = asked.mode;
  }
  ReviewLines lines(readings, syllables);
  if (phrase) StreamReview(lines, settings);
  PageRun run(asked.listName, asked.listSize, asked.separator.text, asked.outName);
  const std::string failure = Convert(run, syllables, settings, summary);
  reviewWords = lines.Listed();
  return failure;
}

// Where the entries begin, after a profile's header (the preview shows
// entries).
uint64_t HeaderBytes(Profile profile, const std::u16string& outName) {
  SyllableCache syllables(HalvikSyllables());
  CountingSink header;
  OutputBuffer out(header);
  MakeWriter(profile, syllables)->Begin(outName, out);
  out.Flush();
  return header.size;
}

// One conversion. request: listName, listSize, profile, readings ("char",
// "phrase"), separator (a -s value), outName, and corrections: an array of
// {name, bytes (Uint8Array)}. The answer: {failure} or {summary}.
val ConvertRequest(val request) {
  ConversionSummary summary;
  std::string failure;
  size_t reviewWords = 0;  // a word written twice is counted twice in summary.doubtful, listed once
  PageRequest asked;
  try {
    asked = ReadRequest(request);
    failure = RunRequest(asked, request["corrections"], summary, reviewWords);
  } catch (...) {
    failure = DescribeFailure(std::current_exception());
  }
  val answer = val::object();
  if (!failure.empty()) {
    answer.set("failure", failure);
    return answer;
  }
  answer.set("summary", SummaryOf(summary));
  answer.set("reviewWords", static_cast<double>(reviewWords));
  answer.set("headerBytes", static_cast<double>(HeaderBytes(asked.profile->profile, asked.outName)));
  answer.set("codePage", AnsiCodePageNumber());
  return answer;
}
}  // namespace
}  // namespace lorvane

EMSCRIPTEN_BINDINGS(lorvane) {
  emscripten::function("profiles", &lorvane::ProfileList);
  emscripten::function("separators", &lorvane::SeparatorList);
  emscripten::function("version", &lorvane::Version);
  emscripten::function("convert", &lorvane::ConvertRequest);
}

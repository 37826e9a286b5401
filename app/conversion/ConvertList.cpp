#include "ConvertList.h"

#include "Conversion.h"
#include "ConversionPass.h"
#include "Failure.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
class DiscardingSink : public DictionarySink {
 public:
  void Write(std::string_view) override {}
  bool Failed() const override { return false; }
  void Commit() override {}
};

class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { flag_ = false; }

 private:
  bool& flag_;
};

// The conversion as the window sees it: the four stages in labInfo.
class WindowRun : public ConversionFrontEnd {
 public:
  WindowRun(ConvertHost& host, RunState& state) : host_(host), state_(state) {}

  void Reached(Stage stage) override {
    switch (stage) {
      case Stage::Opening: host_.SetStatus(u"[1/4]正在打开词条文件"); break;
      case Stage::Annotating: host_.SetStatus(u"[2/4]正在生成Google辞典格式文件内容"); break;
      case Stage::Writing: host_.SetStatus(u"[3/4]正在写入Google辞典文件"); break;
      case Stage::Done: host_.SetStatus(u"[4/4]成功写入Google辞典文件(" + host_.NowText() + u")"); break;
    }
  }
  std::optional<WordList> OpenList(size_t piece) override {
    // Any text at all names a list, spaces included; none reads nothing.
    const std::u16string path = host_.InPath();
    if (path.empty()) return std::nullopt;
    return WordList::OpenFile(path, piece);
  }
  std::u16string Separator() override {
    if (std::optional<std::u16string> answer = host_.AskSeparator()) state_.chosenSep = *answer;
    return state_.chosenSep;
  }
  std::u16string OutPath() override { return host_.OutPath(); }
  // A path that cannot take the dictionary yet is reported when it is
  // written, as it always was: the user may correct it meanwhile.
  std::unique_ptr<DictionarySink> FirstDictionary(ConversionPass& pass, const std::u16string& path) override {
    firstPath_ = path;
    try {
      std::unique_ptr<DictionarySink> sink = pass.Open(path);
      opened_ = true;
      return sink;
    } catch (const Failure&) {
      return std::make_unique<DiscardingSink>();
    }
  }
  // TextOutPath may have been changed while the run paused for input (or
  // the first path could not be written): the dictionary is made once more,
  // for the path as it is now.
  void BeforeCommit(ConversionPass& pass, std::unique_ptr<DictionarySink>& sink) override {
    const std::u16string path = host_.OutPath();
    if (opened_ && path == firstPath_) return;
    sink.reset();
    sink = pass.Open(path);
    pass.Run(*sink, path);
  }
  // A click on GO in here is ignored (state.running).
  void BetweenWords(const WordList&) override { host_.HandleWaitingInput(); }

 private:
  ConvertHost& host_;
  RunState& state_;
  std::u16string firstPath_;
  bool opened_ = false;
};
}  // namespace

void ConvertList(ConvertHost& host, RunState& state) { ConvertList(host, state, HalvikSyllables()); }

void ConvertList(ConvertHost& host, RunState& state, const SyllableSource& source, size_t piece) {
  if (state.running) return;
  RunningFlag running(state.running);
  WindowRun run(host, state);
  SyllableCache syllables(source);
  ConversionSettings settings;
  settings.piece = piece;
  settings.profile = state.profile;
  // Whole words need the phrase table beside the program, read afresh for
  // each run; a table that cannot be read fails the run before the list is
  // opened, as lorvane-cli does.
  PhraseReadings phrases;
  std::string failure;
  if (state.readings == ReadingMode::Phrase) {
    try {
      phrases.LoadTable(PhraseReadings::ShippedTable());
      settings.readings = &phrases;
      settings.mode = ReadingMode::Phrase;
    } catch (...) {
      failure = DescribeFailure(std::current_exception());
    }
  }
  ConversionSummary summary;
  if (failure.empty()) failure = Convert(run, syllables, settings, summary);
  if (!failure.empty()) host.SetStatus(u"产出错误: " + Utf8ToUtf16(failure) + u"(" + host.NowText() + u")");
}
}  // namespace lorvane

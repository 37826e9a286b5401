#include "Cli.h"

#include <chrono>
#include <optional>

#include "AnsiCodePage.h"
#include "Conversion.h"
#include "Failure.h"
#include "HalvikBinding.h"
#include "Options.h"
#include "ReviewFile.h"
#include "RunFiles.h"
#include "StdoutSink.h"
#include "Summary.h"
#include "TextUtf8.h"
#include "Version.h"

namespace lorvane {
namespace {
// The conversion as the command line asks for it.
class CliRun : public ConversionFrontEnd {
 public:
  CliRun(const Options& options, CliIo& io) : options_(options), io_(io), terminal_(io.ErrorIsTerminal()) {}
  ~CliRun() override {
    if (shown_) io_.Progress(u"");
  }

  std::optional<WordList> OpenList(size_t piece) override {
    if (options_.input != u"-") return WordList::OpenFile(options_.input, piece);
    return WordList::FromBytes(io_.ReadStdin(), "标准输入是空的（0 字节），没有可读取的内容", piece);
  }
  std::u16string Separator() override { return options_.separator; }
  std::u16string OutPath() override { return options_.output; }
  std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string& path) override {
    if (path == u"-") return std::make_unique<StdoutSink>(io_);
    return ConversionFrontEnd::OpenDictionary(path);
  }
  // On a terminal, a run longer than a second shows how far it has read,
  // four times a second.
  void BetweenWords(const WordList& list) override {
    if (!terminal_ || ++words_ % 4096 != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - shown_at_ < std::chrono::milliseconds(250)) return;
    shown_at_ = now;
    shown_ = true;
    const uint64_t total = list.TotalBytes();
    const uint64_t percent = total ? list.BytesRead() * 100 / total : 0;
    io_.Progress(u"已读取 " + Decimal(percent) + u"%，" + Decimal(words_) + u" 个词");
  }

 private:
  const Options& options_;
  CliIo& io_;
  bool terminal_;
  bool shown_ = false;
  uint64_t words_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), shown_at_;
};

// The phrase table and the user's files, read before the run: a bad line
// fails it before anything is written.
void LoadReadings(const Options& options, PhraseReadings& readings, ConversionSettings& settings) {
  if (options.readings == ReadingMode::Phrase) readings.LoadTable(PhraseReadings::ShippedTable());
  for (const std::u16string& file : options.phraseFiles) readings.AddUserFile(file);
  if (options.readings == ReadingMode::Phrase || !options.phraseFiles.empty()) {
    settings.readings = &readings;
    settings.mode = options.readings;
  }
}

// The run itself: the dictionary, the review list, and the summary on
// standard error. Throws a Failure.
void RunConversion(const Options& options, CliIo& io) {
  CheckRunFiles(RunFilesOf(options));
  ConversionSummary summary;
  std::string failure;
  {
    CliRun run(options, io);
    SyllableCache syllables(HalvikSyllables());
    ConversionSettings settings;
    settings.profile = options.profile;
    if (options.position) settings.writer.position = options.position;
    settings.byLines = options.byLines;
    PhraseReadings readings;
    LoadReadings(options, readings, settings);
    ReviewLines lines(readings, syllables);
    std::optional<ReviewFile> review;
    if (!options.review.empty()) review.emplace(options.review, lines, settings);
    failure = Convert(run, syllables, settings, summary);
    if (failure.empty() && review) review->Commit();
  }
  if (!failure.empty()) {
    // Nothing written, and the words end in the CR of CR LF line ends.
    if (summary.words && !summary.lines && summary.endingInCr && !options.byLines && options.separator == u"\n")
      failure += "。请用 -s line（默认）：每行一个词，CR LF、LF、CR 都算换行";
    throw Failure(failure);
  }
  for (const std::u16string& line : SummaryLines(options, summary)) io.Tell(line);
}

// The program's version, then the library's, as command-line tools do.
std::u16string VersionText() {
  return u"lorvane-cli " + Utf8ToUtf16(LORVANE_VERSION_TEXT) + u"\n" + Utf8ToUtf16(HalvikBinding::FileName()) + u" " +
         AnsiToText(TheHalvik().Major()) + u"\n";
}
}  // namespace

int RunCli(const std::vector<std::u16string>& args, CliIo& io) {
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& error) {
    io.Tell(u"lorvane-cli: " + error.message);
    io.Tell(u"用 lorvane-cli --help 查看用法。");
    return 2;
  }
  try {
    if (options.help) return io.Show(Usage() + u"\n") ? 0 : 1;
    if (options.version) return io.Show(VersionText()) ? 0 : 1;
    RunConversion(options, io);
    return 0;
  } catch (...) {
    // Never let a failure end the program without a word.
    io.Tell(u"lorvane-cli: 产出错误: " + Utf8ToUtf16(DescribeFailure(std::current_exception())));
  }
  return 1;
}
}  // namespace lorvane

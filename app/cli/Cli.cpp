#include "Cli.h"

#include <chrono>

#include "AnsiCodePage.h"
#include "Conversion.h"
#include "Failure.h"
#include "HalvikBinding.h"
#include "ReviewList.h"
#include "RimeWriter.h"
#include "Separators.h"
#include "TextUtf8.h"
#include "Version.h"

using namespace lorvane;

namespace {
struct Options {
  std::u16string input, output;
  // A word per line by default; otherwise the separator's text.
  bool byLines = true;
  std::u16string separator;
  std::u16string separatorName = u"line";
  Profile profile = Profile::Default;
  int position = 0;  // 0: the profile's own
  ReadingMode readings = ReadingMode::Char;
  bool readingsGiven = false;  // else the profile's own (DefaultReadings)
  std::vector<std::u16string> phraseFiles;
  std::u16string review;  // empty: none
  bool help = false, version = false;
};

const char16_t kUsage[] =
    u"用法: lorvane-cli [选项] 词条文件 辞典文件\n"
    u"把词条文件（每个词之间用分隔符隔开）转换成拼音输入法的用户辞典。\n"
    u"文件名为 - 时读标准输入或写标准输出。\n"
    u"\n"
    u"  -s, --separator 分隔符   line（默认）：每行一个词，CR LF、LF、CR 都算换行，\n"
    u"                           词两边的空格和 TAB 去掉，跳过空行和以 # 开头的注释行；\n"
    u"                           space、enter（即 crlf，只认 CR LF）、tab、cr、lf\n"
    u"                           （newline 同 line，不分大小写）；其他文字就以它本身为\n"
    u"                           分隔符，其中 \\n、\\r、\\t 表示换行符和 TAB\n"
    u"  -u, --user-separator 文字 以这段文字本身为分隔符（可以是 space 等字样，也可以为空）\n"
    u"@PROFILES@"
    u"      --position 位置      （microsoft）自定义短语在候选中的位置，1 到 9，默认 2（不挤掉输入法自己的首选）\n"
    u"  -r, --readings 方式      char：每个字用拼音库的读音（default、google-tsv 格式的默认，\n"
    u"                           与窗口程序相同）\n"
    u"                           phrase：按整词读（行政 xing zheng），用程序旁的 phrases.txt\n"
    u"                           （其他格式的默认）\n"
    u"      --phrases 文件       自己的读音，每行 词<TAB>拼音 拼音…（UTF-8 或 GBK），\n"
    u"                           两种方式下都优先于其他读音；可以给多个；# 后是注释\n"
    u"      --review 文件        （phrase 方式）把读音还没把握的词写进这个文件（UTF-8），\n"
    u"                           每词一行：词<TAB>所用读音<TAB># 其他读音：行 hang；\n"
    u"                           改正读音后用 --phrases 这个文件 再转换一次即可\n"
    u"                           （这两个选项只用文件，不用标准输入输出 -）\n"
    u"  -h, --help               显示本说明\n"
    u"  -V, --version            显示版本\n"
    u"\n"
    u"出错时在标准错误输出原因，退出码非零。";

// The -p lines of the usage, one per profile.
std::u16string Usage() {
  std::u16string profiles;
  for (const ProfileInfo& info : Profiles()) {
    profiles += profiles.empty() ? u"  -p, --profile 格式       " : u"                           ";
    profiles += std::u16string(info.name) + u"：" + info.usage + u"\n";
  }
  std::u16string usage = kUsage;
  const std::u16string mark = u"@PROFILES@";
  return usage.replace(usage.find(mark), mark.size(), profiles);
}

// default、google-tsv、rime 或 fcitx5
std::u16string ProfileNames() {
  const std::vector<ProfileInfo>& all = Profiles();
  std::u16string names;
  for (size_t i = 0; i < all.size(); ++i)
    names += (i == 0 ? u"" : i + 1 == all.size() ? u" 或 " : u"、") + std::u16string(all[i].name);
  return names;
}

struct UsageError {
  std::u16string message;
};

// A separator as the user can read it in a message.
std::u16string Shown(const std::u16string& text) {
  std::u16string shown;
  for (const char16_t c : text)
    shown += c == u'\r' ? u"\\r" : c == u'\n' ? u"\\n" : c == u'\t' ? u"\\t" : std::u16string(1, c);
  return shown;
}

std::u16string AsciiLower(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

// -s: a separator's name or a text of the user's own (ParseSeparator).
void SetSeparator(Options& options, const std::u16string& value) {
  const SeparatorChoice choice = ParseSeparator(value);
  options.separatorName = value;
  options.byLines = choice.byLines;
  options.separator = choice.text;
}

Options Parse(const std::vector<std::u16string>& args) {
  Options options;
  std::vector<std::u16string> files;
  bool optionsEnd = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    if (optionsEnd || arg == u"-" || arg.empty() || arg[0] != u'-') {
      files.push_back(arg);
      continue;
    }
    if (arg == u"--") {
      optionsEnd = true;
      continue;
    }
    // "--name=value" or "--name value" / "-x value".
    std::u16string name = arg, value;
    bool hasValue = false;
    const size_t eq = arg.find(u'=');
    if (arg.rfind(u"--", 0) == 0 && eq != std::u16string::npos) {
      name = arg.substr(0, eq), value = arg.substr(eq + 1), hasValue = true;
    }
    auto takeValue = [&]() {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw UsageError{u"选项 " + name + u" 需要一个值"};
      return args[++i];
    };
    if (name == u"-h" || name == u"--help") {
      options.help = true;
    } else if (name == u"-V" || name == u"--version") {
      options.version = true;
    } else if (name == u"-s" || name == u"--separator") {
      SetSeparator(options, takeValue());
    } else if (name == u"-u" || name == u"--user-separator") {
      options.separator = takeValue();
      options.separatorName = options.separator;
      options.byLines = false;
    } else if (name == u"-p" || name == u"--profile") {
      const std::u16string profile = takeValue();
      const ProfileInfo* info = FindProfile(profile);
      if (!info) throw UsageError{u"未知的输出格式 " + profile + u"（可用 " + ProfileNames() + u"）"};
      options.profile = info->profile;
    } else if (name == u"--position") {
      const std::u16string place = takeValue();
      if (place.size() != 1 || place[0] < u'1' || place[0] > u'9')
        throw UsageError{u"--position 要 1 到 9 之间的数，不是 " + place};
      options.position = place[0] - u'0';
    } else if (name == u"-r" || name == u"--readings") {
      const std::u16string mode = AsciiLower(takeValue());
      if (mode == u"char") {
        options.readings = ReadingMode::Char;
      } else if (mode == u"phrase") {
        options.readings = ReadingMode::Phrase;
      } else {
        throw UsageError{u"未知的读音方式 " + mode + u"（可用 char 或 phrase）"};
      }
      options.readingsGiven = true;
    } else if (name == u"--phrases") {
      options.phraseFiles.push_back(takeValue());
      if (options.phraseFiles.back() == u"-") throw UsageError{u"--phrases 不能从标准输入读，请给一个文件名"};
    } else if (name == u"--review") {
      options.review = takeValue();
      if (options.review.empty()) throw UsageError{u"--review 需要一个文件名"};
      if (options.review == u"-") throw UsageError{u"--review 不能写到标准输出，请给一个文件名"};
    } else {
      throw UsageError{u"未知的选项 " + arg};
    }
  }
  if (options.help || options.version) return options;
  if (!options.readingsGiven) options.readings = DefaultReadings(options.profile);
  if (options.position && options.profile != Profile::Microsoft) throw UsageError{u"--position 只用于 -p microsoft"};
  if (!options.review.empty() && options.readings != ReadingMode::Phrase)
    throw UsageError{u"--review 只用于 --readings phrase（default、google-tsv 以外的格式默认如此）"};
  if (files.size() != 2) throw UsageError{u"需要两个文件名：词条文件和辞典文件"};
  options.input = files[0];
  options.output = files[1];
  return options;
}

std::u16string Number(uint64_t n) { return Utf8ToUtf16(std::to_string(n)); }

// Standard output as a dictionary: bytes go out as they are made, unchanged
// into a file or a pipe; on a terminal as text in the terminal's encoding.
// The bytes come in whole lines, so no character is cut.
class StdoutSink : public DictionarySink {
 public:
  explicit StdoutSink(CliIo& io) : io_(io), terminal_(io.OutputIsTerminal()) {}
  void Write(std::string_view bytes) override {
    if (failed_) return;
    failed_ = !(terminal_ ? io_.Show(AnsiToText(bytes)) : io_.WriteStdout(bytes));
  }
  bool Failed() const override { return failed_; }
  void Commit() override {
    if (failed_) throw Failure("写入标准输出失败");
  }

 private:
  CliIo& io_;
  bool terminal_;
  bool failed_ = false;
};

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
    io_.Progress(u"已读取 " + Number(percent) + u"%，" + Number(words_) + u" 个词");
  }

 private:
  const Options& options_;
  CliIo& io_;
  bool terminal_;
  bool shown_ = false;
  uint64_t words_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), shown_at_;
};

// Every file the run reads and writes, by role; standard streams are none.
std::vector<RunFile> FilesOf(const Options& options) {
  std::vector<RunFile> files;
  auto add = [&](const char* role, const std::u16string& path, bool written) {
    if (path != u"-") files.push_back({role, path, written});
  };
  add("词条文件", options.input, false);
  for (const std::u16string& file : options.phraseFiles) add("短语文件", file, false);
  if (options.readings == ReadingMode::Phrase) add("拼音短语表", PhraseReadings::ShippedTable().u16string(), false);
  add("辞典文件", options.output, true);
  if (!options.review.empty()) add("审核列表文件", options.review, true);
  return files;
}

// What the run wrote and left out, each word named where the list has it.
void TellSummary(const Options& options, const ConversionSummary& summary, CliIo& io) {
  io.Tell(u"共 " + Number(summary.words) + u" 个词，写入 " + Number(summary.lines) + u" 行。");
  if (summary.blankLines || summary.commentLines) {
    io.Tell(u"跳过了 " + Number(summary.blankLines) + u" 个空行和 " + Number(summary.commentLines) +
            u" 个注释行（以 # 开头）。");
  }
  if (summary.oneWordOfManyLines) {
    io.Tell(u"整个词条文件成了一个词：它有好几行，但分隔符（" + Shown(options.separatorName) +
            u"）不在其中。要每行一个词，请用 -s line。");
  }
  auto where = [](uint64_t count, const std::vector<uint64_t>& first) {
    std::u16string text;
    for (size_t k = 0; k < first.size(); ++k) text += (k ? u"、" : u"") + Number(first[k]);
    if (count > first.size()) text += u"……";
    return text;
  };
  // Split by lines, a word is named by its line in the list.
  const std::u16string unit = options.byLines ? u" 行。" : u" 个词。";
  if (summary.lacking) {
    const std::u16string at = where(summary.lacking, summary.firstLacking);
    io.Tell(Number(summary.lacking) + u" 个词含有没有拼音的字符" +
            (options.profile == Profile::Default ? u"，拼音留空：第 " : u"，未写入：第 ") + at + unit);
  }
  const std::u16string engine = InfoOf(options.profile).engine;
  if (summary.unknownSyllable.count) {
    io.Tell(Number(summary.unknownSyllable.count) + u" 个词含有 " + engine + u" 不认识的拼音（如 " +
            Utf8ToUtf16(summary.firstUnknown) + u"），未写入：第 " +
            where(summary.unknownSyllable.count, summary.unknownSyllable.first) + unit);
  }
  if (summary.tooLong.count) {
    io.Tell(Number(summary.tooLong.count) + u" 个词超过 " + engine + u" 能收的 " + Number(summary.maxCharacters) +
            u" 个字，未写入：第 " + where(summary.tooLong.count, summary.tooLong.first) + unit);
  }
  if (summary.codeTooLong.count) {
    io.Tell(Number(summary.codeTooLong.count) + u" 个词的拼音超过 " + engine + u" 能收的 " +
            Number(summary.maxCodeLetters) + u" 个字母，未写入：第 " +
            where(summary.codeTooLong.count, summary.codeTooLong.first) + unit);
  }
  if (options.profile == Profile::Rime && options.output != u"-" && !IsRimeDictionaryFileName(options.output)) {
    const std::u16string name = Utf8ToUtf16(RimeDictionaryName(options.output));
    io.Tell(u"注意：Rime 只读取名为 " + name + u".dict.yaml 的词典文件（词典名 " + name + u"），请照此改名。");
  }
  if (options.readings == ReadingMode::Phrase) {
    io.Tell(Number(summary.doubtful) + u" 个词的读音没有把握（靠多音字的默认读音，或只有一个非大陆来源）" +
            (options.review.empty() ? u"（用 --review 文件 列出它们）。" : u"，已列在 " + options.review + u"。"));
  }
  if (summary.lost) {
    io.Tell(Number(summary.lost) + u" 个字符在代码页 " + Number(AnsiCodePageNumber()) + u" 中没有，写成了 ?。");
  }
}

int Convert(const Options& options, CliIo& io) {
  ConversionSummary summary;
  std::string failure;
  CheckRunFiles(FilesOf(options));
  {
    CliRun run(options, io);
    SyllableCache syllables(HalvikSyllables());
    ConversionSettings settings;
    settings.profile = options.profile;
    if (options.position) settings.writer.position = options.position;
    settings.byLines = options.byLines;
    // The table and the user's files first: a bad line fails the run before
    // anything is written.
    PhraseReadings readings;
    if (options.readings == ReadingMode::Phrase) readings.LoadTable(PhraseReadings::ShippedTable());
    for (const std::u16string& file : options.phraseFiles) readings.AddUserFile(file);
    if (options.readings == ReadingMode::Phrase || !options.phraseFiles.empty()) {
      settings.readings = &readings;
      settings.mode = options.readings;
    }
    // Through a temporary file like the dictionary's, in place once the
    // dictionary is.
    std::unique_ptr<DictionaryFile> reviewFile;
    std::string review;
    ReviewLines lines(readings, syllables);
    if (!options.review.empty()) {
      reviewFile = std::make_unique<DictionaryFile>(options.review, "审核列表文件");
      settings.onDoubtful = [&](uint64_t number, std::u16string_view word, const std::vector<CharReading>& r) {
        if (lines.Restarted(number)) review.clear();
        review += lines.Line(word, r);
      };
    }
    failure = ::Convert(run, syllables, settings, summary);
    if (failure.empty() && reviewFile) {
      reviewFile->Write(kReviewHeader + review);
      reviewFile->Commit();
    }
  }
  if (!failure.empty()) {
    // Nothing written, and the words end in the CR of CR LF line ends.
    if (summary.words && !summary.lines && summary.endingInCr && !options.byLines && options.separator == u"\n")
      failure += "。请用 -s line（默认）：每行一个词，CR LF、LF、CR 都算换行";
    throw Failure(failure);
  }

  TellSummary(options, summary, io);
  return 0;
}
}  // namespace

int RunCli(const std::vector<std::u16string>& args, CliIo& io) {
  Options options;
  try {
    options = Parse(args);
  } catch (const UsageError& error) {
    io.Tell(u"lorvane-cli: " + error.message);
    io.Tell(u"用 lorvane-cli --help 查看用法。");
    return 2;
  }
  try {
    if (options.help) {
      return io.Show(Usage() + u"\n") ? 0 : 1;
    }
    if (options.version) {
      // The program's version, then the library's, as command-line tools do.
      const std::u16string text = u"lorvane-cli " + Utf8ToUtf16(LORVANE_VERSION_TEXT) + u"\n" +
                                  Utf8ToUtf16(HalvikBinding::FileName()) + u" " + AnsiToText(TheHalvik().Major()) +
                                  u"\n";
      return io.Show(text) ? 0 : 1;
    }
    return Convert(options, io);
  } catch (...) {
    // Never let a failure end the program without a word.
    io.Tell(u"lorvane-cli: 产出错误: " + Utf8ToUtf16(DescribeFailure(std::current_exception())));
  }
  return 1;
}

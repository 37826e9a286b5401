#include "Cli.h"

#include <new>
#include <stdexcept>

#include "AnsiCodePage.h"
#include "Dictionary.h"
#include "Failure.h"
#include "Functions.h"
#include "GetPY.h"
#include "HalvikBinding.h"
#include "TextUtf8.h"
#include "VersionLine.h"

namespace {
constexpr size_t kShownLines = 5;

enum class Profile { Default, GoogleTsv };

struct Options {
  std::u16string input, output;
  std::u16string separator = u"\r\n";  // the dialog's default, "Enter"
  Profile profile = Profile::Default;
  bool help = false, version = false;
};

const char16_t kUsage[] =
    u"用法: lorvane-cli [选项] 词条文件 辞典文件\n"
    u"把词条文件（每个词之间用分隔符隔开）转换成拼音输入法的用户辞典。\n"
    u"文件名为 - 时读标准输入或写标准输出。\n"
    u"\n"
    u"  -s, --separator 分隔符   space、enter（CR LF，默认）、tab、cr、lf，\n"
    u"                           或者任何其他文字本身\n"
    u"  -u, --user-separator 文字 以这段文字为分隔符（可以是 space 等字样，也可以为空）\n"
    u"  -p, --profile 格式       default：每行 词 拼音 拼音…（默认）\n"
    u"                           google-tsv：每行 词<TAB>1<TAB>拼音 拼音…\n"
    u"  -h, --help               显示本说明\n"
    u"  -V, --version            显示版本\n"
    u"\n"
    u"出错时在标准错误输出原因，退出码非零。";

struct UsageError {
  std::u16string message;
};

std::u16string NamedSeparator(const std::u16string& name) {
  if (name == u"space") return u" ";
  if (name == u"enter") return u"\r\n";
  if (name == u"tab") return u"\t";
  if (name == u"cr") return u"\r";
  if (name == u"lf") return u"\n";
  return name;  // a text of the user's own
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
      options.separator = NamedSeparator(takeValue());
    } else if (name == u"-u" || name == u"--user-separator") {
      options.separator = takeValue();
    } else if (name == u"-p" || name == u"--profile") {
      const std::u16string profile = takeValue();
      if (profile == u"default") {
        options.profile = Profile::Default;
      } else if (profile == u"google-tsv") {
        options.profile = Profile::GoogleTsv;
      } else {
        throw UsageError{u"未知的输出格式 " + profile + u"（可用 default 或 google-tsv）"};
      }
    } else {
      throw UsageError{u"未知的选项 " + arg};
    }
  }
  if (options.help || options.version) return options;
  if (files.size() != 2) throw UsageError{u"需要两个文件名：词条文件和辞典文件"};
  options.input = files[0];
  options.output = files[1];
  return options;
}

std::u16string Number(size_t n) { return Utf8ToUtf16(std::to_string(n)); }

int Convert(const Options& options, CliIo& io) {
  std::u16string source;
  if (options.input == u"-") {
    const std::string bytes = io.ReadStdin();
    if (bytes.empty()) throw Failure("标准输入是空的（0 字节），没有可读取的内容");
    source = DecodeWordList(bytes);
  } else {
    source = ReadFileText(options.input);
  }
  const std::vector<std::u16string> words = Split(source, options.separator);
  if (words.empty()) throw Failure(kNoWordsDescription);

  const SyllableSource syllables = HalvikSyllables();
  std::vector<std::u16string> lines;
  lines.reserve(words.size());
  std::vector<size_t> lacking;  // 1-based numbers of the words
  for (size_t i = 0; i < words.size(); ++i) {
    const std::u16string annotation = GetPY(words[i], syllables);
    const bool lacks = LacksSyllable(annotation);
    if (lacks) lacking.push_back(i + 1);
    if (options.profile == Profile::Default) {
      lines.push_back(DictionaryLine(words[i], annotation));
    } else if (!words[i].empty() && !lacks) {
      // word, TAB, frequency 1, TAB, the syllables without the leading space.
      lines.push_back(words[i] + u"\t1\t" + annotation.substr(1));
    }
  }
  std::u16string text = JoinLines(lines);
  if (options.profile == Profile::GoogleTsv && !lines.empty()) text += u"\r\n";

  size_t lost = 0;
  if (options.output == u"-") {
    if (!io.WriteStdout(TextToAnsi(text, &lost))) throw Failure("写入标准输出失败");
  } else {
    WriteFileText(options.output, text, &lost);
  }

  io.Tell(u"共 " + Number(words.size()) + u" 个词，写入 " + Number(lines.size()) + u" 行。");
  if (!lacking.empty()) {
    std::u16string where;
    for (size_t k = 0; k < lacking.size() && k < kShownLines; ++k) where += (k ? u"、" : u"") + Number(lacking[k]);
    if (lacking.size() > kShownLines) where += u"……";
    // In the default profile word i is line i of the dictionary.
    io.Tell(Number(lacking.size()) + u" 个词含有没有拼音的字符" +
            (options.profile == Profile::GoogleTsv ? u"，未写入：第 " + where + u" 个词。"
                                                   : u"，拼音留空：第 " + where + u" 行。"));
  }
  if (lost) {
    io.Tell(Number(lost) + u" 个字符在代码页 " + Number(AnsiCodePageNumber()) + u" 中没有，写成了 ?。");
  }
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
      return io.Show(std::u16string(kUsage) + u"\n") ? 0 : 1;
    }
    if (options.version) {
      const std::u16string line = u"lorvane-cli " + VersionLine(AnsiToText(TheHalvik().Major())) + u"\n";
      return io.Show(line) ? 0 : 1;
    }
    return Convert(options, io);
  } catch (const Failure& failure) {
    io.Tell(u"lorvane-cli: 产出错误: " + Utf8ToUtf16(failure.what()));
  } catch (const std::bad_alloc&) {
    io.Tell(u"lorvane-cli: 产出错误: 内存不足");
  } catch (const std::length_error&) {
    io.Tell(u"lorvane-cli: 产出错误: " + Utf8ToUtf16(kTooMuchText));
  } catch (const std::exception& other) {
    // Never let a failure end the program without a word.
    io.Tell(u"lorvane-cli: 产出错误: 内部错误：" + Utf8ToUtf16(other.what()));
  }
  return 1;
}

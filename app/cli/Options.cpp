/*
 * Parses lorvane-cli's command line against one table of options, each with a setter. CliOptions
 * builds that table once. ParseOptions sorts each argument into a file name or an option, finds it
 * with FindOption, and calls its setter. CheckTogether runs after all arguments are read, to
 * settle defaults and cross-option rules. Usage formats the same table into aligned help columns.
 */
#include "Options.h"

#include "Separators.h"
#include "TextCase.h"

namespace lorvane {
namespace {
// The help of an option starts in this column; a longer name and value are
// followed by one space.
constexpr size_t kHelpColumn = 27;

// default、google-tsv、rime 或 fcitx5
std::u16string ProfileNames() {
  const std::vector<ProfileInfo>& all = Profiles();
  std::u16string names;
  // Joins with 、 and puts 或 before the last name: four profiles give a、b、c 或 d, and a single one
  // gives just its name.
  for (size_t i = 0; i < all.size(); ++i)
    names += (i == 0 ? u"" : i + 1 == all.size() ? u" 或 " : u"、") + std::u16string(all[i].name);
  return names;
}

// -p's help: a line per profile, from the profile table.
std::u16string ProfileHelp() {
  std::u16string help;
  for (const ProfileInfo& info : Profiles())
    help += (help.empty() ? u"" : u"\n") + std::u16string(info.name) + u"：" + info.usage;
  return help;
}

void SetSeparator(Options& options, const std::u16string& value) {
  const SeparatorChoice choice = ParseSeparator(value);
  // separatorName keeps the user's own spelling for messages, while ParseSeparator decides whether
  // words are split by lines and what text splits them.
  options.separatorName = value;
  options.byLines = choice.byLines;
  options.separator = choice.text;
}

// Taken literally, even when empty or spelled like a separator name such as space.
void SetUserSeparator(Options& options, const std::u16string& value) {
  options.separator = value;
  options.separatorName = value;
  options.byLines = false;
}

void SetProfile(Options& options, const std::u16string& value) {
  const ProfileInfo* info = FindProfile(value);
  if (!info) throw UsageError{u"未知的输出格式 " + value + u"（可用 " + ProfileNames() + u"）"};
  options.profile = info->profile;
}

void SetPosition(Options& options, const std::u16string& value) {
  // Exactly one character from 1 to 9, so 0 and 10 are refused; 0 stays free to mean the profile's
  // own position.
  if (value.size() != 1 || value[0] < u'1' || value[0] > u'9')
    throw UsageError{u"--position 要 1 到 9 之间的数，不是 " + value};
  options.position = value[0] - u'0';
}

void SetReadings(Options& options, const std::u16string& value) {
  // Compared without regard to ASCII case, so Phrase works; the error shows the lowercased text.
  const std::u16string mode = AsciiLowerCase(value);
  if (mode == u"char") {
    options.readings = ReadingMode::Char;
  } else if (mode == u"phrase") {
    options.readings = ReadingMode::Phrase;
  } else {
    throw UsageError{u"未知的读音方式 " + mode + u"（可用 char 或 phrase）"};
  }
  options.readingsGiven = true;
}

void AddPhrases(Options& options, const std::u16string& value) {
  if (value == u"-") throw UsageError{u"--phrases 不能从标准输入读，请给一个文件名"};
  // Each file is appended, whereas the other setters overwrite, so for them the last value given
  // wins.
  options.phraseFiles.push_back(value);
}

void SetReview(Options& options, const std::u16string& value) {
  if (value.empty()) throw UsageError{u"--review 需要一个文件名"};
  if (value == u"-") throw UsageError{u"--review 不能写到标准输出，请给一个文件名"};
  options.review = value;
}

std::vector<CliOption> MakeOptions() {
  // Help and version use capture-free lambdas, which convert to the set function pointer.
  return {
      {u's', u"separator", u"分隔符",
       u"line（默认）：每行一个词，CR LF、LF、CR 都算换行，\n"
       u"词两边的空格和 TAB 去掉，跳过空行和以 # 开头的注释行；\n"
       u"space、enter（即 crlf，只认 CR LF）、tab、cr、lf\n"
       u"（newline 同 line，不分大小写）；其他文字就以它本身为\n"
       u"分隔符，其中 \\n、\\r、\\t 表示换行符和 TAB",
       SetSeparator},
      {u'u', u"user-separator", u"文字", u"以这段文字本身为分隔符（可以是 space 等字样，也可以为空）",
       SetUserSeparator},
      {u'p', u"profile", u"格式", ProfileHelp(), SetProfile},
      {0, u"position", u"位置", u"（microsoft）自定义短语在候选中的位置，1 到 9，默认 2（不挤掉输入法自己的首选）",
       SetPosition},
      {u'r', u"readings", u"方式",
       u"char：每个字用拼音库的读音（default、google-tsv 格式的默认，\n"
       u"与窗口程序相同）\n"
       u"phrase：按整词读（行政 xing zheng），用程序旁的 phrases.txt\n"
       u"（其他格式的默认）",
       SetReadings},
      {0, u"phrases", u"文件",
       u"自己的读音，每行 词<TAB>拼音 拼音…（UTF-8 或 GBK），\n"
       u"两种方式下都优先于其他读音；可以给多个；# 后是注释",
       AddPhrases},
      {0, u"review", u"文件",
       u"（phrase 方式）把读音还没把握的词写进这个文件（UTF-8），\n"
       u"每词一行：词<TAB>所用读音<TAB># 其他读音：行 hang；\n"
       u"改正读音后用 --phrases 这个文件 再转换一次即可\n"
       u"（这两个选项只用文件，不用标准输入输出 -）",
       SetReview},
      {u'h', u"help", u"", u"显示本说明", [](Options& options, const std::u16string&) { options.help = true; }},
      {u'V', u"version", u"", u"显示版本", [](Options& options, const std::u16string&) { options.version = true; }},
  };
}

// The option "-x" or "--name" names; nullptr for none.
const CliOption* FindOption(const std::u16string& name) {
  for (const CliOption& option : CliOptions()) {
    // "--name" compares the rest with the long name. Otherwise only an exact two-character "-x"
    // matches, never an option whose short name is 0, so a bundled "-sp" finds nothing.
    if (name.size() > 2 && name.rfind(u"--", 0) == 0
            ? name.substr(2) == option.longName
            : name.size() == 2 && name[0] == u'-' && option.shortName && name[1] == option.shortName)
      return &option;
  }
  return nullptr;
}

// What holds for the options together, once all are read.
void CheckTogether(Options& options, const std::vector<std::u16string>& files) {
  // Readings are settled first because the --review check depends on them, and option errors are
  // reported before the file count.
  if (!options.readingsGiven) options.readings = DefaultReadings(options.profile);
  if (options.position && options.profile != Profile::Microsoft) throw UsageError{u"--position 只用于 -p microsoft"};
  if (!options.review.empty() && options.readings != ReadingMode::Phrase)
    throw UsageError{u"--review 只用于 --readings phrase（default、google-tsv 以外的格式默认如此）"};
  if (files.size() != 2) throw UsageError{u"需要两个文件名：词条文件和辞典文件"};
  options.input = files[0];
  options.output = files[1];
}

// Columns a text takes on a terminal: CJK characters take two.
size_t Columns(const std::u16string& text) {
  size_t columns = 0;
  for (const char16_t c : text) columns += c >= 0x2E80 ? 2 : 1;
  return columns;
}

// "  -s, --separator 分隔符   line（默认）…", the help's later lines indented.
std::u16string UsageLines(const CliOption& option) {
  std::u16string left = option.shortName ? u"  -" + std::u16string(1, option.shortName) + u", " : u"      ";
  left += u"--" + option.longName + (option.valueName.empty() ? u"" : u" " + option.valueName);
  const size_t columns = Columns(left);
  // "  -s, --separator 分隔符" takes 6 + 11 + 1 + 6 = 24 columns, so 3 spaces bring its help to
  // column 27. A left side of 27 or more gets one space.
  std::u16string lines = left + std::u16string(columns < kHelpColumn ? kHelpColumn - columns : 1, u' ');
  const std::u16string indent(kHelpColumn, u' ');
  for (const char16_t c : option.help) lines += c == u'\n' ? u"\n" + indent : std::u16string(1, c);
  return lines + u"\n";
}
}  // namespace

const std::vector<CliOption>& CliOptions() {
  // Built on first call and kept for the program's life, so FindOption can return pointers into
  // it.
  static const std::vector<CliOption> options = MakeOptions();
  return options;
}

Options ParseOptions(const std::vector<std::u16string>& args) {
  Options options;
  std::vector<std::u16string> files;
  bool optionsEnd = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    // A lone "-", an empty argument, anything not starting with '-', and everything after "--"
    // count as file names.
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
    const size_t eq = arg.find(u'=');
    // Only a long option splits at '='; "-s=x" is looked up whole and reported as unknown.
    const bool joined = arg.rfind(u"--", 0) == 0 && eq != std::u16string::npos;
    if (joined) name = arg.substr(0, eq), value = arg.substr(eq + 1);
    const CliOption* option = FindOption(name);
    if (!option) throw UsageError{u"未知的选项 " + arg};
    // The next argument is taken as is, even one starting with '-'. A flag written "--help=x"
    // passes x to a setter that ignores it.
    if (!option->valueName.empty() && !joined) {
      if (i + 1 >= args.size()) throw UsageError{u"选项 " + name + u" 需要一个值"};
      value = args[++i];
    }
    option->set(options, value);
  }
  // With --help or --version, no file names are needed and no combination is checked.
  if (!options.help && !options.version) CheckTogether(options, files);
  return options;
}

std::u16string Usage() {
  std::u16string usage =
      u"用法: lorvane-cli [选项] 词条文件 辞典文件\n"
      u"把词条文件（每个词之间用分隔符隔开）转换成拼音输入法的用户辞典。\n"
      u"文件名为 - 时读标准输入或写标准输出。\n"
      u"\n";
  for (const CliOption& option : CliOptions()) usage += UsageLines(option);
  return usage + u"\n出错时在标准错误输出原因，退出码非零。";
}
}  // namespace lorvane

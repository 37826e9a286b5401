/*
 * Builds the end-of-run report from the options and the ConversionSummary in a fixed order:
 * counts, skipped lines, a one-word warning, words left out, a Rime file-name note, doubtful
 * readings and lost characters. Numbers go through Decimal, and word positions through Where.
 */
#include "Summary.h"

#include "AnsiCodePage.h"
#include "RimeWriter.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// A separator as the user can read it in a message.
std::u16string Shown(const std::u16string& text) {
  std::u16string shown;
  for (const char16_t c : text)
    shown += c == u'\r' ? u"\\r" : c == u'\n' ? u"\\n" : c == u'\t' ? u"\\t" : std::u16string(1, c);
  return shown;
}

// "1、3、5……": the first words' numbers, and an ellipsis when there are more.
std::u16string Where(uint64_t count, const std::vector<uint64_t>& first) {
  std::u16string text;
  for (size_t k = 0; k < first.size(); ++k) text += (k ? u"、" : u"") + Decimal(first[k]);
  // An ellipsis marks that count exceeds the numbers listed: count 7 with first {1, 3, 5} gives
  // 1、3、5…….
  if (count > first.size()) text += u"……";
  return text;
}

// The words written with a gap or left out, and why.
void TellLeftOut(const Options& options, const ConversionSummary& summary, std::vector<std::u16string>& lines) {
  // Split by lines, a word is named by its line in the list.
  const std::u16string unit = options.byLines ? u" 行。" : u" 个词。";
  if (summary.lacking) {
    // The default profile keeps such words with empty pinyin; the other profiles leave them out.
    lines.push_back(Decimal(summary.lacking) + u" 个词含有没有拼音的字符" +
                    (options.profile == Profile::Default ? u"，拼音留空：第 " : u"，未写入：第 ") +
                    Where(summary.lacking, summary.firstLacking) + unit);
  }
  const std::u16string engine = InfoOf(options.profile).engine;
  const ConversionSummary::LeftOut& unknown = summary.unknownSyllable;
  if (unknown.count) {
    lines.push_back(Decimal(unknown.count) + u" 个词含有 " + engine + u" 不认识的拼音（如 " +
                    Utf8ToUtf16(summary.firstUnknown) + u"），未写入：第 " + Where(unknown.count, unknown.first) +
                    unit);
  }
  const ConversionSummary::LeftOut& tooLong = summary.tooLong;
  if (tooLong.count) {
    lines.push_back(Decimal(tooLong.count) + u" 个词超过 " + engine + u" 能收的 " + Decimal(summary.maxCharacters) +
                    u" 个字，未写入：第 " + Where(tooLong.count, tooLong.first) + unit);
  }
  const ConversionSummary::LeftOut& codeTooLong = summary.codeTooLong;
  if (codeTooLong.count) {
    lines.push_back(Decimal(codeTooLong.count) + u" 个词的拼音超过 " + engine + u" 能收的 " +
                    Decimal(summary.maxCodeLetters) + u" 个字母，未写入：第 " +
                    Where(codeTooLong.count, codeTooLong.first) + unit);
  }
}
}  // namespace

std::u16string Decimal(uint64_t n) { return Utf8ToUtf16(std::to_string(n)); }

std::vector<std::u16string> SummaryLines(const Options& options, const ConversionSummary& summary) {
  std::vector<std::u16string> lines;
  // This is always the first line, even when nothing was written.
  lines.push_back(u"共 " + Decimal(summary.words) + u" 个词，写入 " + Decimal(summary.lines) + u" 行。");
  // Both counts appear when either is nonzero.
  if (summary.blankLines || summary.commentLines) {
    lines.push_back(u"跳过了 " + Decimal(summary.blankLines) + u" 个空行和 " + Decimal(summary.commentLines) +
                    u" 个注释行（以 # 开头）。");
  }
  if (summary.oneWordOfManyLines) {
    lines.push_back(u"整个词条文件成了一个词：它有好几行，但分隔符（" + Shown(options.separatorName) +
                    u"）不在其中。要每行一个词，请用 -s line。");
  }
  TellLeftOut(options, summary, lines);
  // Only for a Rime dictionary written to a file whose name IsRimeDictionaryFileName rejects;
  // standard output has no name to change.
  if (options.profile == Profile::Rime && options.output != u"-" && !IsRimeDictionaryFileName(options.output)) {
    const std::u16string name = Utf8ToUtf16(RimeDictionaryName(options.output));
    lines.push_back(u"注意：Rime 只读取名为 " + name + u".dict.yaml 的词典文件（词典名 " + name + u"），请照此改名。");
  }
  // In phrase mode the doubtful count is reported even when zero, and points to --review when no
  // list was asked for.
  if (options.readings == ReadingMode::Phrase) {
    lines.push_back(
        Decimal(summary.doubtful) + u" 个词的读音没有把握（靠多音字的默认读音，或只有一个非大陆来源）" +
        (options.review.empty() ? u"（用 --review 文件 列出它们）。" : u"，已列在 " + options.review + u"。"));
  }
  // Characters the ANSI code page cannot hold; the message names the code page by number.
  if (summary.lost) {
    lines.push_back(Decimal(summary.lost) + u" 个字符在代码页 " + Decimal(AnsiCodePageNumber()) +
                    u" 中没有，写成了 ?。");
  }
  return lines;
}
}  // namespace lorvane

/*
 * Runs one conversion from start to end for any front end. It opens the list, builds a pass, and
 * writes the pass into the first dictionary. The front end may then make the dictionary again
 * before it is committed. Every exception is turned into a description string, and an empty string
 * means success. NothingWritten builds the message for a list that gave no line, from the reasons
 * the summary counted.
 */
#include "Conversion.h"

#include "ConversionPass.h"
#include "Failure.h"

namespace lorvane {
namespace {
// Why a list of words gave no line at all; splitAtLf: split at LF only.
std::string NothingWritten(const ConversionSummary& summary, bool splitAtLf) {
  // Reasons are joined with a full-width comma and only nonzero counts appear.
  std::string why;
  auto add = [&](uint64_t count, const std::string& what) {
    if (count) why += (why.empty() ? "" : "，") + std::to_string(count) + " 个词" + what;
  };
  add(summary.lacking, "含有没有拼音的字符");
  add(summary.unknownSyllable.count, "含有输入法不认识的拼音（如 " + summary.firstUnknown + "）");
  add(summary.tooLong.count, "超过输入法能收的 " + std::to_string(summary.maxCharacters) + " 个字");
  add(summary.codeTooLong.count, "的拼音超过输入法能收的 " + std::to_string(summary.maxCodeLetters) + " 个字母");
  // Whatever is left after the other reasons counts as empty words; with 10 words, 3 lacking and 2
  // unknown, 5 are reported empty.
  add(summary.words - summary.lacking - summary.unknownSyllable.count - summary.tooLong.count -
          summary.codeTooLong.count,
      "是空的");
  std::string text = "没有一个词写入辞典：全部 " + std::to_string(summary.words) + " 个词都未写入（" + why + "）";
  // The CR hint only fits a split at LF alone, where each CR LF line end leaves a CR in the word.
  if (splitAtLf && summary.endingInCr)
    text += "。" + std::to_string(summary.endingInCr) +
            " 个词以 CR 结尾：词条文件的行尾是 CR LF，而分隔符只是 LF，行尾的 CR 留在了词里";
  return text + "。辞典文件保持原样";
}
}  // namespace

// Any Failure thrown by pass.Open reaches Convert's catch and ends the run.
std::unique_ptr<DictionarySink> ConversionFrontEnd::FirstDictionary(ConversionPass& pass, const std::u16string& path) {
  return pass.Open(path);
}

std::string Convert(ConversionFrontEnd& frontEnd, SyllableCache& syllables, const ConversionSettings& settings,
                    ConversionSummary& summary) {
  try {
    frontEnd.Reached(Stage::Opening);
    std::optional<WordList> list = frontEnd.OpenList(settings.piece);
    std::u16string separator = frontEnd.Separator();

    frontEnd.Reached(Stage::Annotating);
    if (!list) throw Failure(kNoWordsDescription);
    // Taken before the separator is moved into the pass.
    const bool splitAtLf = !settings.byLines && separator == u"\n";
    ConversionPass pass(frontEnd, syllables, settings, summary, *list, std::move(separator));
    const std::u16string path = frontEnd.OutPath();
    // Opened only once the pass exists, because Open checks the dictionary against the list's
    // identity.
    std::unique_ptr<DictionarySink> sink = frontEnd.FirstDictionary(pass, path);
    pass.Run(*sink, path);
    // The word count exists only after Run, so an empty list is found here rather than when it is
    // opened.
    if (summary.words == 0) {
      // Read by lines, a list may hold lines and still no word.
      if (settings.byLines && summary.blankLines + summary.commentLines > 0)
        throw Failure("词条文件里只有空行和注释行（" + std::to_string(summary.blankLines) + " 个空行、" +
                      std::to_string(summary.commentLines) + " 个注释行），没有词");
      throw Failure(kNoWordsDescription);
    }

    frontEnd.Reached(Stage::Writing);
    // This may replace the sink and run the pass again, which resets the summary, so the checks
    // below see the last run.
    frontEnd.BeforeCommit(pass, sink);
    // Throwing before Commit keeps the old dictionary; a DictionaryFile sink's destructor removes
    // its temporary file.
    if (summary.lines == 0) throw Failure(NothingWritten(summary, splitAtLf));
    sink->Commit();
    frontEnd.Reached(Stage::Done);
    return {};
  } catch (...) {
    // Failures from the front end, the pass and the sink all become text here.
    return DescribeFailure(std::current_exception());
  }
}
}  // namespace lorvane

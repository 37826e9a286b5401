#include "Conversion.h"

#include "ConversionPass.h"
#include "Failure.h"

namespace lorvane {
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
    ConversionPass pass(frontEnd, syllables, settings, summary, *list, std::move(separator));
    const std::u16string path = frontEnd.OutPath();
    std::unique_ptr<DictionarySink> sink = frontEnd.FirstDictionary(pass, path);
    pass.Run(*sink, path);
    if (summary.words == 0) {
      // Read by lines, a list may hold lines and still no word.
      if (settings.byLines && summary.blankLines + summary.commentLines > 0)
        throw Failure("词条文件里只有空行和注释行（" + std::to_string(summary.blankLines) + " 个空行、" +
                      std::to_string(summary.commentLines) + " 个注释行），没有词");
      throw Failure(kNoWordsDescription);
    }

    frontEnd.Reached(Stage::Writing);
    frontEnd.BeforeCommit(pass, sink);
    sink->Commit();
    frontEnd.Reached(Stage::Done);
    return {};
  } catch (...) {
    return DescribeFailure(std::current_exception());
  }
}
}  // namespace lorvane

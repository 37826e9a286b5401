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
    if (summary.words == 0) throw Failure(kNoWordsDescription);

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

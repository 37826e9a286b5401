/*
 * Lists each file the run reads, then each it writes, with its role, for CheckRunFiles. "-" paths
 * are standard streams and are skipped. The shipped phrase table is listed only in phrase mode.
 */
#include "RunFiles.h"

namespace lorvane {
std::vector<RunFile> RunFilesOf(const Options& options) {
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
}  // namespace lorvane

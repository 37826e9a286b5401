#include "ReviewFile.h"

namespace lorvane {
ReviewFile::ReviewFile(const std::u16string& path, ReviewLines& lines, ConversionSettings& settings)
    : file_(path, "审核列表文件") {
  settings.onDoubtful = [this, &lines](uint64_t number, std::u16string_view word,
                                       const std::vector<CharReading>& reading) {
    // A run that begins again lists its words afresh.
    if (lines.Restarted(number)) text_.clear();
    text_ += lines.Line(word, reading);
  };
}

void ReviewFile::Commit() {
  file_.Write(kReviewHeader + text_);
  file_.Commit();
}
}  // namespace lorvane

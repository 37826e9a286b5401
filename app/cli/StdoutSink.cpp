/*
 * Sends dictionary bytes to standard output, raw or as terminal text; after a failed write, later
 * ones are skipped and Commit throws.
 */
#include "StdoutSink.h"

#include "AnsiCodePage.h"
#include "Failure.h"

namespace lorvane {
void StdoutSink::Write(std::string_view bytes) {
  if (failed_) return;
  failed_ = !(terminal_ ? io_.Show(AnsiToText(bytes)) : io_.WriteStdout(bytes));
}

void StdoutSink::Commit() {
  if (failed_) throw Failure("写入标准输出失败");
}
}  // namespace lorvane

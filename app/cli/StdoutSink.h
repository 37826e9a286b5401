// Standard output as the dictionary, for the file name "-".
#pragma once

#include <string_view>

#include "Cli.h"
#include "DictionaryFile.h"

namespace lorvane {
// Bytes go out as they are made, unchanged into a file or a pipe; on a
// terminal as text in the terminal's encoding. The bytes come in whole
// lines, so no character is cut.
class StdoutSink : public DictionarySink {
 public:
  explicit StdoutSink(CliIo& io) : io_(io), terminal_(io.OutputIsTerminal()) {}
  void Write(std::string_view bytes) override;
  bool Failed() const override { return failed_; }
  // Throws a Failure once a write has failed.
  void Commit() override;

 private:
  CliIo& io_;
  bool terminal_;
  bool failed_ = false;
};
}  // namespace lorvane

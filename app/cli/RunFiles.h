// The files a run of lorvane-cli reads and writes, by role, so that a file
// it writes is never one it reads or another it writes (CheckRunFiles).
#pragma once

#include <vector>

#include "DictionaryFile.h"
#include "Options.h"

namespace lorvane {
// Every file the options name, and the phrase table in phrase mode;
// standard streams are none.
std::vector<RunFile> RunFilesOf(const Options& options);
}  // namespace lorvane

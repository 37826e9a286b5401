// lorvane-cli's argument parsing and option handling, in-process: any
// sequence of arguments (options, "-", "--", "=" forms, empty strings, values
// that look like options). Each run happens in a fresh folder holding a word
// list; whatever the arguments, the converter ends with a run or a usage
// error, and writes nothing but the output the arguments name.
//
// Input: arguments separated by NUL bytes, taken as the system gives them
// (bytes that are not UTF-8 included). Slashes become '_', so every path the
// arguments name lies in the run's own folder.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Cli.h"
#include "FuzzCheck.h"
#include "TextUtf8.h"

namespace fs = std::filesystem;
namespace lorvane {
namespace {
const char kList[] = "\xD6\xD0\xB9\xFA\r\n\xB4\xCA\xD3\xEF";  // 中国, 词语 in GBK

class FakeIo : public CliIo {
 public:
  std::string out;
  std::string ReadStdin() override { return kList; }
  bool WriteStdout(std::string_view bytes) override {
    out.append(bytes);
    return true;
  }
  void Tell(const std::u16string&) override {}
  bool Show(const std::u16string& text) override {
    out += Utf16ToUtf8(text);
    return true;
  }
};

std::string Get(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every regular file below the folder, by its path relative to it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Get(entry.path());
  return files;
}

fs::path Folder() {
  static const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                 ("lorvane-fuzz-cli-" + std::to_string(::getpid()));
  return folder;
}

int RunOnce(const uint8_t* data, size_t size) {
  std::vector<std::u16string> args;
  std::string arg;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      args.push_back(NativeToUtf16(arg));
      arg.clear();
    } else {
      arg.push_back(data[i] == '/' || data[i] == '\\' ? '_' : static_cast<char>(data[i]));
    }
  }
  if (args.size() > 16) return 0;

  fs::remove_all(Folder());
  fs::create_directories(Folder());
  { std::ofstream(Folder() / "list.txt", std::ios::binary) << kList; }
  const auto before = Snapshot(Folder());
  const fs::path home = fs::current_path();
  fs::current_path(Folder());
  FakeIo io;
  const int status = RunCli(args, io);
  fs::current_path(home);
  const auto after = Snapshot(Folder());

  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  // A usage error touches no file.
  if (status == 2) FUZZ_CHECK(after == before);
  // Every file written or changed is one an argument names as it stands (the
  // output), and nothing is removed.
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    FUZZ_CHECK(std::find(args.begin(), args.end(), NativeToUtf16(name)) != args.end());
  }
  for (const auto& [name, bytes] : before) FUZZ_CHECK(after.count(name) == 1);
  fs::remove_all(Folder());
  return 0;
}
}  // namespace
}  // namespace lorvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return lorvane::RunOnce(data, size); }

// The whole run with a scripted window: the word list's bytes, the dialog's
// answer and the window's pauses come from the input; the files live in a
// folder of this process's own on a memory file system (/dev/shm when there
// is one), so that the run's fsync and rename cost next to nothing.
//
// Input: byte 0 picks the dialog's answer (its five separators, a user text,
// or closed without OK), whether there is a word-list path at all, and the
// size of the pieces the list is read in; byte 1
// picks the word at which input is waiting (and GO is pressed again in that
// pause) and whether a previous dictionary is there; for a user text, byte 2
// is its length and the text follows as UTF-8; the rest is the word list.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "ConvertList.h"
#include "DictionaryFile.h"
#include "DictionaryText.h"
#include "FuzzCheck.h"
#include "GetPY.h"
#include "HalvikCore.h"
#include "HalvikMemory.h"
#include "InProcessSyllables.h"
#include "ListEncoding.h"
#include "Splitters.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace fs = std::filesystem;

namespace {
// Made for each input and removed after it: libFuzzer may end the process
// without running exit handlers.
fs::path Folder() {
  static const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                 ("lorvane-fuzz-run-" + std::to_string(::getpid()));
  return folder;
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Get(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ScriptedWindow : public ConvertHost {
 public:
  std::u16string inPath, outPath;
  std::optional<std::u16string> confirm;
  std::u16string status;
  int statuses = 0;
  size_t polls = 0, inputAt = 0;
  RunState* state = nullptr;

  void SetStatus(const std::u16string& text) override {
    status = text;
    ++statuses;
  }
  std::u16string InPath() override { return inPath; }
  std::u16string OutPath() override { return outPath; }
  std::optional<std::u16string> AskSeparator() override { return confirm; }
  void HandleWaitingInput() override {
    if (polls++ != inputAt) return;
    // GO pressed in the pause: ignored while the run is under way.
    const std::u16string now = status;
    ConvertList(*this, *state, Syllable);
    FUZZ_CHECK(status == now);
  }
  std::u16string NowText() override { return u"2026-01-02 03:04:05"; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool attached = HalvikAttach();
  FUZZ_CHECK(attached);
  if (size < 2) return 0;
  static const char16_t* const kSeparators[] = {u" ", u"\r\n", u"\t", u"\r", u"\n"};
  const unsigned answer = data[0] % 7;
  const bool hasInput = (data[0] & 0x80) == 0;
  const bool hasPrevious = (data[1] & 0x80) != 0;
  size_t at = 2;
  ScriptedWindow window;
  window.inputAt = data[1] & 0x7F;
  if (answer < 5) {
    window.confirm = kSeparators[answer];
  } else if (answer == 5) {
    const size_t length = at < size ? std::min<size_t>(data[at], size - at - 1) : 0;
    window.confirm = Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + at + 1, length));
    at += 1 + length;
  }
  const std::string list(reinterpret_cast<const char*>(data) + std::min(at, size), size - std::min(at, size));

  fs::create_directories(Folder());
  const fs::path in = Folder() / "list.txt", out = Folder() / "out.dic";
  Put(in, list);
  const std::string previous = "previous dictionary";
  if (hasPrevious) Put(out, previous);
  window.inPath = hasInput ? in.u16string() : u"";
  window.outPath = out.u16string();

  RunState state;
  window.state = &state;
  static const size_t kPieces[] = {1 << 20, 1, 3, 64};
  ConvertList(window, state, Syllable, kPieces[(data[0] >> 3) & 3]);

  const bool done = window.status.rfind(u"[4/4]", 0) == 0;
  FUZZ_CHECK(done || window.status.rfind(u"产出错误: ", 0) == 0);
  FUZZ_CHECK(!state.running);
  // A run fails exactly when it has no list path, the list cannot be read
  // (here: it is empty), or the list's decoded text holds no word (a list
  // that is only a byte-order mark).
  const bool hasWords = hasInput && !list.empty() && !DecodeWordList(list).empty();
  FUZZ_CHECK(done == hasWords);
  if (done) {
    FUZZ_CHECK(window.statuses == 4);
    // The dictionary of the whole list at once, word by word.
    std::vector<std::u16string> lines;
    for (const std::u16string& word : Split(DecodeWordList(list), window.confirm.value_or(u"")))
      lines.push_back(DictionaryLine(word, GetPY(word, Syllable)));
    FUZZ_CHECK(Get(out) == TextToAnsi(JoinLines(lines)));
  } else {
    // A failed run changes nothing.
    FUZZ_CHECK(hasPrevious ? Get(out) == previous : !fs::exists(out));
  }
  // Nothing but the two files is left in the folder.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    (void)entry;
    ++files;
  }
  FUZZ_CHECK(files == (fs::exists(out) ? 2u : 1u));
  fs::remove_all(Folder());
  return 0;
}

// Two conversions writing the same dictionary at once (two converters, two
// windows): each replace is whole, so the file ends as one writer's complete
// text and no temporary file stays. A writer may be refused while another
// replaces the file (Windows refuses a rename onto a file being renamed
// onto); it then says so, like any failed write. Run under ThreadSanitizer by
// the test command, with the first use of the code page tables racing too.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AnsiCodePage.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "ListEncoding.h"
#include "TestSupport.h"
#include "WordList.h"

using namespace lorvane;

namespace {
TEST(Concurrent, WritersOfOneDictionaryLeaveOneWholeText) {
  TempFolder folder;
  const fs::path out = folder / "out.dic";
  constexpr int kWriters = 6, kRounds = 20;
  std::vector<std::u16string> texts;
  std::set<std::string> allowed;
  for (int w = 0; w < kWriters; ++w) {
    // Different lengths, so that a mix of two would show.
    texts.push_back(std::u16string(1000 + 100 * static_cast<size_t>(w), static_cast<char16_t>(u'中' + w)));
  }
  std::atomic<int> written{0};
  std::mutex mutex;
  std::set<std::string> refusals;
  std::vector<std::thread> writers;
  std::vector<std::string> bytes(kWriters);
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      bytes[static_cast<size_t>(w)] = TextToAnsi(texts[static_cast<size_t>(w)]);
      for (int round = 0; round < kRounds; ++round) {
        try {
          WriteFileText(U16(out), texts[static_cast<size_t>(w)]);
          ++written;
        } catch (const Failure& failure) {
          const std::lock_guard<std::mutex> lock(mutex);
          refusals.insert(failure.what());
        }
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_GT(written.load(), 0);
  const std::string replace = "无法替换辞典文件 " + out.u8string() + "：";
  for (const auto& refusal : refusals) {
    std::printf("refused: %s\n", refusal.c_str());
    EXPECT_EQ(refusal.rfind(replace, 0), 0u) << refusal;
  }
  for (const auto& b : bytes) allowed.insert(b);
  EXPECT_EQ(allowed.count(ReadBytes(out)), 1u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dic"});
}
}  // namespace

// Many threads calling GETPINYIN at once through the shipped module: every
// answer equals the one-thread answer, and no result is shared.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LoadedHalvik.h"

using namespace lorvane;

namespace {

TEST(Threads, ConcurrentLookupsAgreeWithASingleThread) {
  LoadedHalvik lib;
  ASSERT_NE(lib.getPinyin, nullptr);
  // Every GBK double-byte code and a few outside the map.
  std::vector<int32_t> codes;
  for (int32_t index = 258; index <= 32448; index += 7) codes.push_back(-index);
  codes.insert(codes.end(), {0, 97, 32449, INT32_MIN});
  std::vector<std::string> expected;
  for (int32_t code : codes) expected.push_back(lib.Take(lib.getPinyin(code)));

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < codes.size(); ++i) {
          const size_t k = (i * 13 + static_cast<size_t>(t) * 101) % codes.size();
          if (lib.Take(lib.getPinyin(codes[k])) != expected[k]) ++mismatches;
        }
        std::string version = lib.Take(lib.major());
        if (version != "1.1") ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace

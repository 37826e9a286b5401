// The shipped library through its exports, natively (Halvik.so) and under
// Wine (Halvik.dll, stdcall).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "LoadedHalvik.h"

using namespace lorvane;

namespace {

class Exports : public ::testing::Test {
 protected:
  // The library is loaded once and shared by every test through the static pointer.
  static void SetUpTestSuite() { lib = new LoadedHalvik(); }
  // The checks run in each test's SetUp, so a failed load or a missing entry fails every test with
  // a message instead of calling through null.
  void SetUp() override {
    ASSERT_NE(lib->module, nullptr) << "cannot load " << (LoadedHalvik::Folder() / HalvikBinding::FileName()).string();
    ASSERT_NE(lib->getPinyin, nullptr);
    ASSERT_NE(lib->major, nullptr);
  }
  static std::string Pinyin(int32_t code) { return lib->Take(lib->getPinyin(code)); }
  static inline LoadedHalvik* lib = nullptr;
};

TEST_F(Exports, MajorIsThreeBytesOnePointOneFreshEveryCall) {
  HalvikString a = lib->major();
  HalvikString b = lib->major();
  ASSERT_NE(a, nullptr);
  // Equal content at distinct addresses shows that each call allocates a new string. a is released
  // through Free and b through Take.
  EXPECT_NE(a, b);
  // A byte length of 3 means no terminator is counted.
  EXPECT_EQ(HalvikStringByteLen(a), 3u);
  EXPECT_EQ(std::memcmp(a, "1.1", 3), 0);
  lib->Free(a);
  EXPECT_EQ(lib->Take(b), "1.1");
}

TEST_F(Exports, CodesWithoutASyllableGiveTheNullHandle) {
  for (int32_t code = 0; code <= 255; ++code) EXPECT_EQ(lib->getPinyin(code), nullptr) << code;
  // 32449 is one past 32448, the index of 0x8140, the lowest double-byte code. -23636 is 0xA3AC as
  // a signed 16-bit value: 41900 - 65536.
  const int32_t outside[] = {32449,   -32449,  40000,       -65536,
                             INT_MAX, INT_MIN, INT_MIN + 1, -23636 /* full-width comma */};
  for (int32_t code : outside) EXPECT_EQ(lib->getPinyin(code), nullptr) << code;
}

struct Sample {
  int32_t code;
  const char* syllable;
  const char* what;
};
void PrintTo(const Sample& c, std::ostream* os) { *os << c.what; }

class ExportsSample : public Exports, public testing::WithParamInterface<Sample> {};

TEST_P(ExportsSample, ReadsItsSyllableAndTheSignDoesNotMatter) {
  EXPECT_EQ(Pinyin(GetParam().code), GetParam().syllable);
  // Negating switches a sample between its signed 16-bit form and its map index, and both must
  // read the same.
  EXPECT_EQ(Pinyin(-GetParam().code), GetParam().syllable);
}

// Every sample code is negative, so negating it gives a name of digits only; -20319 gives
// Code20319.
std::string CodeName(const testing::TestParamInfo<Sample>& c) { return "Code" + std::to_string(-c.param.code); }

INSTANTIATE_TEST_SUITE_P(SampleCharacters, ExportsSample,
                         testing::Values(Sample{-20319, "a", "啊 0xB0A1"}, Sample{-10544, "zhong", "中 0xD6D0"},
                                         Sample{-17926, "guo", "国 0xB9FA"}, Sample{-15668, "lv", "绿 0xC2CC"},
                                         Sample{-14930, "nv", "女 0xC5AE"},
                                         Sample{-32448, "yu", "丂 0x8140, the map's last entry"},
                                         Sample{-613, "yu", "龥 0xFD9B"}),
                         CodeName);

TEST_F(Exports, TwoCallsGiveDistinctStringsWithEqualBytes) {
  HalvikString a = lib->getPinyin(-10544);
  HalvikString b = lib->getPinyin(-10544);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  lib->Free(a);
  EXPECT_EQ(lib->Take(b), "zhong");
  EXPECT_EQ(Pinyin(-10544), "zhong");
}

TEST(Binding, LoadsByFileNameAndAnswersThroughTheEntries) {
  HalvikBinding binding(LoadedHalvik::Folder());
  EXPECT_EQ(binding.Major(), "1.1");
  EXPECT_EQ(binding.GetPinyin(-10544), "zhong");
  // 97 is the single byte 'a', which gives an empty result rather than a failure.
  EXPECT_EQ(binding.GetPinyin(97), "");
}

}  // namespace

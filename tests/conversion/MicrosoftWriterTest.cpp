// Microsoft Pinyin's .dat against the published two-record sample, byte for
// byte, and its records' order. tests/cli/formats.py reads whole files back
// with a reader of its own.
#include <gtest/gtest.h>

#include <string>

#include "MicrosoftWriter.h"

using namespace lorvane;

namespace {
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

// The sample: "aaa" → "aaaaa" at position 6 and "bbbb" → "bbbbbbbb" at
// position 7, written at Unix time 0x59064E49, records at 0x20990A96 and
// 0x20990AA6 seconds after 2000-01-01.
TEST(MicrosoftWriter, MicrosoftDatMatchesThePublishedSample) {
  const std::string expected = FromHex(
      "6d73636878756470 02006000 01000000 40000000 48000000 98000000 02000000 494e0659"
      "00000000 00000000 00000000 00000000 00000000 00000000 00000000"
      "00000000 24000000"
      "10001000 1800 06 06 00000000 960a9920 610061006100 0000 6100610061006100 6100 0000"
      "10001000 1a00 07 06 00000000 a60a9920 6200620062006200 0000 620062006200620062006200 62006200 0000");
  ASSERT_EQ(expected.size(), 152u);
  // Given in the other order: the file sorts them.
  const std::string dat = DatFile({{"bbbb", u"bbbbbbbb", 7, 0x20990AA6}, {"aaa", u"aaaaa", 6, 0x20990A96}}, 0x59064E49);
  EXPECT_EQ(dat, expected);
}

TEST(MicrosoftWriter, DatRecordsSortByCodeThenPosition) {
  const std::string dat = DatFile({{"b", u"x", 1, 0}, {"a", u"y", 3, 0}, {"a", u"z", 2, 0}}, 0);
  // The offset table, then each record's phrase: z (a, 2), y (a, 3), x (b, 1).
  ASSERT_GE(dat.size(), 0x4Cu);
  EXPECT_EQ(dat.substr(0x40, 12), FromHex("00000000 18000000 30000000"));
  EXPECT_EQ(dat[0x4C + 16 + 4], 'z');
  EXPECT_EQ(dat[0x4C + 24 + 16 + 4], 'y');
  EXPECT_EQ(dat[0x4C + 48 + 16 + 4], 'x');
  EXPECT_EQ(static_cast<unsigned char>(dat[0x4C + 6]), 2u);
}

}  // namespace

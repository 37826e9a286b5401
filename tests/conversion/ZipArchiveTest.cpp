// The stored zip's CRC-32 against its standard check value.
#include <gtest/gtest.h>

#include "ZipArchive.h"

using namespace lorvane;

namespace {
TEST(ZipArchive, Crc32IsZipsOwn) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}
}  // namespace

// Code page 936 where the C library has no GBK (the page): the tables the
// native build derives from iconv, written out at build time by
// tools/gen_ansi_tables.cpp.
#include <cstdint>

#include "AnsiTables.h"

namespace lorvane {

namespace {
#include "AnsiTablesData.inc"
}  // namespace

void MakeAnsiTables(AnsiTables& tables) {
  for (unsigned b = 0; b < 256; ++b) {
    tables.single[b] = kSingle[b];
    tables.lead[b] = kLead[b];
  }
  for (unsigned p = 0x8100; p <= 0xFEFF; ++p) tables.pair[p] = kPairs[p - 0x8100];
}

}  // namespace lorvane

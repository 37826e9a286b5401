// Writes code page 936's decoding tables, as the native build derives them
// from iconv (app/base/AnsiTables_iconv.cpp), as C++ source for a build whose
// C library has no GBK (the page, web/). Run at build time:
//   gen_ansi_tables OUTPUT.inc
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "AnsiTables.h"
#include "Failure.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_ansi_tables OUTPUT.inc\n";
    return 2;
  }
  auto tables = std::make_unique<lorvane::AnsiTables>();
  try {
    lorvane::MakeAnsiTables(*tables);
  } catch (const lorvane::Failure& failure) {
    std::cerr << "gen_ansi_tables: " << failure.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Code page 936's decoding tables, made from this machine's iconv (CP936,\n"
         "// GB18030) by tools/gen_ansi_tables.cpp at build time. Do not edit.\n";
  auto hex = [&](unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%X,", v);
    out << text;
  };
  out << "constexpr uint16_t kSingle[256] = {";
  for (unsigned b = 0; b < 256; ++b) hex(tables->single[b]);
  out << "};\nconstexpr bool kLead[256] = {";
  for (unsigned b = 0; b < 256; ++b) out << (tables->lead[b] ? "1," : "0,");
  out << "};\n// Rows of lead bytes 0x81 to 0xFE, 256 trails each.\nconstexpr uint16_t kPairs[126 * 256] = {";
  for (unsigned p = 0x8100; p <= 0xFEFF; ++p) {
    if (p % 16 == 0) out << "\n";
    hex(tables->pair[p]);
  }
  out << "};\n";
  out.close();
  if (!out) {
    std::cerr << "gen_ansi_tables: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}

// halvik-demo: asks the library, through the program's own binding, for its
// version and for the syllables of a sample word, and prints them in UTF-8.
#include <cstdio>
#include <exception>

#include "HalvikBinding.h"

int main() {
  // 中国 in code page 936: 0xD6D0 0xB9FA, as signed 16-bit codes.
  const struct {
    const char* utf8;
    int32_t code;
  } word[] = {{"中", 0xD6D0 - 65536}, {"国", 0xB9FA - 65536}};
  try {
    lorvane::HalvikBinding& halvik = lorvane::TheHalvik();
    std::printf("%s %s\n", lorvane::HalvikBinding::FileName(), halvik.Major().c_str());
    std::string line, syllables;
    for (const auto& c : word) {
      line += c.utf8;
      syllables += " " + halvik.GetPinyin(c.code);
    }
    std::printf("%s%s\n", line.c_str(), syllables.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "halvik-demo: %s\n", e.what());
    return 1;
  }
}

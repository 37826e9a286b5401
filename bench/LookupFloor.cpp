// The least a converter can do with a GBK word list: one pass over its bytes,
// each character's syllable from a table made once, the dictionary written as
// it goes. A floor for bench/conversion-bench.sh to set the converters'
// times beside, not a converter: it takes CR LF between words and a GBK list
// without a byte-order mark, which is what the benchmark's lists are. For
// such a list it writes the bytes lorvane-cli writes.
// usage: lookup_floor LIST DICTIONARY
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "HalvikCore.h"
#include "HalvikMemory.h"

namespace {

// Each one- or two-byte GBK code's syllable, as GETPINYIN gives it for the
// character's signed 16-bit ANSI code.
std::vector<std::string> SyllableTable() {
  std::vector<std::string> table(0x10000);
  for (uint32_t b = 0; b < 0x10000; ++b) {
    if (b >= 0x80 && b < 0x8100) continue;  // neither ASCII nor a GBK lead byte
    const int32_t code = b > 0xFF ? static_cast<int16_t>(b) : static_cast<int32_t>(b);
    HalvikString s = HalvikLookup(code);
    table[b].assign(reinterpret_cast<const char*>(s), HalvikStringByteLen(s));
    gHalvikMemory->FreeString(s);
  }
  return table;
}

// The word, then a space and the syllable (maybe empty) for each character.
void AppendLine(std::string& out, const char* word, size_t n, const std::vector<std::string>& table) {
  out.append(word, n);
  for (size_t i = 0; i < n;) {
    uint32_t b = static_cast<unsigned char>(word[i++]);
    if (b >= 0x81 && i < n) b = b << 8 | static_cast<unsigned char>(word[i++]);
    out += ' ';
    out += table[b];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lookup_floor LIST DICTIONARY\n");
    return 2;
  }
  if (!HalvikAttach()) return 1;
  const std::vector<std::string> table = SyllableTable();
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!in || !out) {
    std::perror("lookup_floor");
    return 1;
  }
  std::string pending, lines;
  std::vector<char> chunk(1 << 20);
  bool first = true;
  auto flushWords = [&](size_t end) {  // the words in pending[0, end), CR LF apart
    for (size_t start = 0; start <= end;) {
      size_t sep = pending.find("\r\n", start);
      if (sep == std::string::npos || sep > end) sep = end;
      if (!first) lines += "\r\n";
      first = false;
      AppendLine(lines, pending.data() + start, sep - start, table);
      start = sep + 2;
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
    lines.clear();
  };
  for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
    pending.append(chunk.data(), n);
    // Whole words only: the last one may go on in the next chunk.
    const size_t last = pending.rfind("\r\n");
    if (last == std::string::npos) continue;
    flushWords(last);
    pending.erase(0, last + 2);
  }
  flushWords(pending.size());
  std::fclose(in);
  return std::fclose(out) == 0 ? 0 : 1;
}

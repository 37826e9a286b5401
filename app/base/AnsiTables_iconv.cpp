// Code page 936 through iconv. The tables are derived from the C library's
// converters, one byte sequence and one character at a time, then completed
// as Windows defines the code page.
#include <iconv.h>

#include <algorithm>
#include <string>

#include "AnsiTables.h"
#include "Failure.h"

namespace lorvane {

namespace {
constexpr char16_t kNone = AnsiTables::kNone;

// One UTF-16 unit from a two-byte little-endian output, or kNone.
char16_t OneUnit(const unsigned char* out, size_t len) {
  return len == 2 ? static_cast<char16_t>(out[0] | out[1] << 8) : kNone;
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Failure(std::string("系统缺少编码转换 ") + from + " -> " + to);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(cd_); }

  // The 256 pairs of one lead byte into row, kNone for those it refuses:
  // in one call while they decode, one more after each refused pair.
  void Pairs(unsigned char lead, char16_t* row) {
    char in[512];
    for (unsigned t = 0; t < 256; ++t) in[2 * t] = static_cast<char>(lead), in[2 * t + 1] = static_cast<char>(t);
    for (size_t t = 0; t < 256;) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      char* inPtr = in + 2 * t;
      size_t inLeft = 2 * (256 - t);
      unsigned char out[512];
      char* outPtr = reinterpret_cast<char*>(out);
      size_t outLeft = sizeof out;
      const bool refused = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1);
      const size_t pairs = static_cast<size_t>(inPtr - (in + 2 * t)) / 2, units = (sizeof out - outLeft) / 2;
      if (units != pairs) {
        // Not one unit per pair: take this stretch pair by pair.
        for (size_t k = 0; k < std::max<size_t>(pairs, 1) && t < 256; ++k, ++t)
          row[t] = OneUnit(out, Whole(in + 2 * t, 2, reinterpret_cast<char*>(out), sizeof out));
        continue;
      }
      for (size_t k = 0; k < pairs; ++k) row[t + k] = static_cast<char16_t>(out[2 * k] | out[2 * k + 1] << 8);
      t += pairs;
      if (refused && t < 256) row[t++] = kNone;
    }
  }

  // Converts the whole input or nothing; returns the output's byte count.
  size_t Whole(const char* in, size_t inLen, char* out, size_t outCap) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t outLeft = outCap;
    if (iconv(cd_, &inPtr, &inLen, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLen != 0) return 0;
    // Flush: a stateful tail would show up here.
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return 0;
    return outCap - outLeft;
  }

 private:
  iconv_t cd_;
};

bool IsTrail(unsigned t) { return t >= 0x40 && t <= 0xFE && t != 0x7F; }
bool IsUserArea(unsigned l, unsigned t) {
  if (l >= 0xAA && l <= 0xAF && t >= 0xA1 && t <= 0xFE) return true;
  if (l >= 0xF8 && l <= 0xFE && t >= 0xA1 && t <= 0xFE) return true;
  return l >= 0xA1 && l <= 0xA7 && t >= 0x40 && t <= 0xA0 && t != 0x7F;
}
}  // namespace

void MakeAnsiTables(AnsiTables& tables) {
  auto& single = tables.single;
  auto& pair = tables.pair;
  auto& lead = tables.lead;
  Converter decode("UTF-16LE", "CP936");
  // Windows maps the user-defined areas (AAA1-AFFE, F8A1-FEFE, A140-A7A0)
  // to the private use area as GB 18030 does; glibc's CP936 leaves them out.
  Converter decodeUserAreas("UTF-16LE", "GB18030");
  unsigned char out[8];
  for (unsigned b = 0; b < 256; ++b) {
    const char in[1] = {static_cast<char>(b)};
    single[b] = OneUnit(out, decode.Whole(in, 1, reinterpret_cast<char*>(out), sizeof out));
  }
  // 0xFF: Windows gives U+F8F5, glibc nothing.
  single[0xFF] = u'\xF8F5';
  // Every other code of the double-byte area that is still unassigned
  // Windows gives the next private-use character from U+E766 on, in byte
  // order (U+E766 to U+E864).
  char16_t nextPrivate = u'\xE766';
  for (unsigned l = 0x81; l <= 0xFE; ++l) {
    lead[l] = single[l] == kNone;
    if (!lead[l]) continue;
    char16_t* row = &pair[l * 256];
    decode.Pairs(static_cast<unsigned char>(l), row);
    for (unsigned t = 0; t < 256; ++t) {
      char16_t& c = row[t];
      if (c == kNone && IsUserArea(l, t)) {
        const char in[2] = {static_cast<char>(l), static_cast<char>(t)};
        c = OneUnit(out, decodeUserAreas.Whole(in, 2, reinterpret_cast<char*>(out), sizeof out));
      }
      if (c == kNone && IsTrail(t)) c = nextPrivate++;
    }
  }
}

}  // namespace lorvane

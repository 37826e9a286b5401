// Code page 936 through iconv. The tables are derived once from the C
// library's converters, one byte sequence and one character at a time, and the
// decoding loop then follows the rules Windows applies to a double-byte code
// page (see AnsiCodePage.h), so that both builds give the same text.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

#include "AnsiCodePage.h"
#include "Failure.h"

namespace {
constexpr char16_t kNone = 0;  // no pair decodes to U+0000
constexpr uint16_t kNoBytes = 0;
constexpr char kDefaultChar = '?';

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Failure(std::string("系统缺少编码转换 ") + from + " -> " + to);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(cd_); }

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

// One UTF-16 unit from a two-byte little-endian output, or kNone.
char16_t OneUnit(const unsigned char* out, size_t len) {
  return len == 2 ? static_cast<char16_t>(out[0] | out[1] << 8) : kNone;
}

struct Tables {
  std::array<char16_t, 256> single{};   // kNone: not a character alone
  std::array<char16_t, 65536> pair{};   // by lead * 256 + trail
  std::array<uint16_t, 65536> bytes{};  // by unit: byte, or lead * 256 + trail; kNoBytes: lacking
  std::array<bool, 256> lead{};

  Tables() {
    Converter decode("UTF-16LE", "CP936");
    // Windows maps the user-defined areas (AAA1-AFFE, F8A1-FEFE, A140-A7A0)
    // to the private use area as GB 18030 does; glibc's CP936 leaves them out.
    Converter decodeUserAreas("UTF-16LE", "GB18030");
    Converter encode("CP936", "UTF-16LE");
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
      for (unsigned t = 0; t < 256; ++t) {
        const char in[2] = {static_cast<char>(l), static_cast<char>(t)};
        char16_t c = OneUnit(out, decode.Whole(in, 2, reinterpret_cast<char*>(out), sizeof out));
        if (c == kNone && IsUserArea(l, t))
          c = OneUnit(out, decodeUserAreas.Whole(in, 2, reinterpret_cast<char*>(out), sizeof out));
        if (c == kNone && IsTrail(t)) c = nextPrivate++;
        pair[l * 256 + t] = c;
      }
    }
    for (unsigned u = 0; u < 65536; ++u) {
      if (u >= 0xD800 && u < 0xE000) continue;  // a lone surrogate is no character
      const unsigned char in[2] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8)};
      const size_t len = encode.Whole(reinterpret_cast<const char*>(in), 2, reinterpret_cast<char*>(out), sizeof out);
      if (len == 1 && u != 0)
        bytes[u] = out[0];
      else if (len == 2 && lead[out[0]])
        bytes[u] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }
    // The characters added above encode back to their bytes.
    bytes[0xF8F5] = 0xFF;
    for (unsigned p = 0x8100; p <= 0xFEFF; ++p)
      if (pair[p] != kNone && bytes[pair[p]] == kNoBytes) bytes[pair[p]] = static_cast<uint16_t>(p);
  }

  static bool IsTrail(unsigned t) { return t >= 0x40 && t <= 0xFE && t != 0x7F; }
  static bool IsUserArea(unsigned l, unsigned t) {
    if (l >= 0xAA && l <= 0xAF && t >= 0xA1 && t <= 0xFE) return true;
    if (l >= 0xF8 && l <= 0xFE && t >= 0xA1 && t <= 0xFE) return true;
    return l >= 0xA1 && l <= 0xA7 && t >= 0x40 && t <= 0xA0 && t != 0x7F;
  }
};

const Tables& TheTables() {
  static const std::unique_ptr<Tables> tables = std::make_unique<Tables>();
  return *tables;
}
}  // namespace

std::u16string AnsiToText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  AnsiDecode(bytes, true, text);
  return text;
}

size_t AnsiDecode(std::string_view bytes, bool final, std::u16string& text) {
  const Tables& t = TheTables();
  // Never more characters than bytes: written in place, then cut to size.
  const size_t at = text.size();
  text.resize(at + bytes.size());
  char16_t* out = text.data() + at;
  const auto done = [&](size_t used) {
    text.resize(static_cast<size_t>(out - text.data()));
    return used;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      *out++ = b;
    } else if (!t.lead[b]) {
      *out++ = t.single[b] != kNone || b == 0 ? t.single[b] : char16_t(kDefaultChar);
    } else if (i + 1 == bytes.size()) {
      if (!final) return done(i);
      *out++ = kDefaultChar;
    } else {
      // An invalid trail byte goes with its lead into one '?', except NUL,
      // which stays a character of its own.
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      if (trail != 0) ++i;
      const char16_t c = t.pair[b * 256u + trail];
      *out++ = c != kNone ? c : char16_t(kDefaultChar);
    }
  }
  return done(bytes.size());
}

bool AnsiIsValid(std::string_view bytes) {
  const Tables& t = TheTables();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!t.lead[b]) {
      // 0xFF reads as U+F8F5 but Windows counts it as no character.
      if ((t.single[b] == kNone && b != 0) || b == 0xFF) return false;
    } else if (i + 1 == bytes.size() || t.pair[b * 256u + static_cast<unsigned char>(bytes[++i])] == kNone) {
      return false;
    }
  }
  return true;
}

std::string TextToAnsi(std::u16string_view text, size_t* lost) {
  const Tables& t = TheTables();
  size_t missing = 0;
  std::string bytes(text.size() * 2, '\0');
  char* out = bytes.data();
  for (size_t i = 0; i < text.size(); ++i) {
    // ASCII is itself in code page 936; runs of it, most of a dictionary,
    // go four at a time.
    while (i + 4 <= text.size() && ((text[i] | text[i + 1] | text[i + 2] | text[i + 3]) & 0xFF80) == 0) {
      out[0] = static_cast<char>(text[i]), out[1] = static_cast<char>(text[i + 1]);
      out[2] = static_cast<char>(text[i + 2]), out[3] = static_cast<char>(text[i + 3]);
      out += 4, i += 4;
    }
    if (i == text.size()) break;
    const char16_t c = text[i];
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      continue;
    }
    const uint16_t b = t.bytes[c];
    if (b > 0xFF) {
      *out++ = static_cast<char>(b >> 8);
      *out++ = static_cast<char>(b & 0xFF);
    } else if (b != kNoBytes || c == 0) {
      *out++ = static_cast<char>(b);
    } else {
      *out++ = kDefaultChar;
      // A surrogate pair is one character lost.
      const bool secondOfPair = c >= 0xDC00 && c < 0xE000 && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00;
      missing += !secondOfPair;
    }
  }
  bytes.resize(static_cast<size_t>(out - bytes.data()));
  if (lost) *lost = missing;
  return bytes;
}

int32_t AnsiCharCode(char16_t c) {
  const uint16_t b = TheTables().bytes[c];
  if (b == kNoBytes && c != 0) return kDefaultChar;
  return b > 0xFF ? static_cast<int16_t>(b) : static_cast<int32_t>(b);
}

unsigned AnsiCodePageNumber() { return 936; }

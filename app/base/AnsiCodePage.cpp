// Code page 936 as Windows decodes and encodes it, over tables made once
// (AnsiTables.h): the decoding loop follows the rules Windows applies to a
// double-byte code page (see AnsiCodePage.h), so that every build gives the
// same text.
#include <memory>

#include "AnsiCodePage.h"
#include "AnsiTables.h"

namespace lorvane {

namespace {
constexpr char16_t kNone = AnsiTables::kNone;
constexpr uint16_t kNoBytes = AnsiTables::kNoBytes;
constexpr char kDefaultChar = '?';

const AnsiTables& TheTables() {
  static const std::unique_ptr<AnsiTables> tables = [] {
    auto made = std::make_unique<AnsiTables>();
    MakeAnsiTables(*made);
    made->DeriveBytes();
    return made;
  }();
  return *tables;
}
}  // namespace

void AnsiTables::DeriveBytes() {
  for (unsigned b = 1; b < 256; ++b)
    if (!lead[b] && single[b] != kNone && bytes[single[b]] == kNoBytes) bytes[single[b]] = static_cast<uint16_t>(b);
  for (unsigned p = 0x8100; p <= 0xFEFF; ++p)
    if (lead[p >> 8] && pair[p] != kNone && bytes[pair[p]] == kNoBytes) bytes[pair[p]] = static_cast<uint16_t>(p);
}

std::u16string AnsiToText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  AnsiDecode(bytes, true, text);
  return text;
}

size_t AnsiDecode(std::string_view bytes, bool final, std::u16string& text) {
  const AnsiTables& t = TheTables();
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
  const AnsiTables& t = TheTables();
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
  const AnsiTables& t = TheTables();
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

}  // namespace lorvane

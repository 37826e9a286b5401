/*
 * Converts text between UTF-8 and UTF-16 in two ways. The plain pair replaces anything malformed
 * with U+FFFD, and DecodeUtf8 can stop before an unfinished sequence so bytes can arrive in
 * pieces. The native pair first tests each position with StrictSequence and hands only whole valid
 * sequences to DecodeUtf8. Every other byte becomes U+DC80 to U+DCFF, which strict UTF-8 never
 * yields, and Utf16ToNative turns exactly those units back into their bytes.
 */
#include "TextUtf8.h"

#include <cstdint>

namespace lorvane {

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit, and a four-byte sequence gives two, so this
  // reserve covers the whole output.
  out.reserve(text.size());
  DecodeUtf8(text, true, out);
  return out;
}

size_t DecodeUtf8(std::string_view text, bool final, std::u16string& out) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    char32_t cp;
    size_t extra;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1Fu, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0Fu, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07u, extra = 3;
    } else {
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    // The sequence needs bytes i through i + extra; if the last of them lies past the end, it is
    // unfinished.
    if (i + extra >= text.size()) {
      if (!final) return i;  // the rest of the sequence may follow
      // Cut short at the very end: one U+FFFD for what is left.
      out.push_back(u'\xFFFD');
      return text.size();
    }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // A byte that is not 10xxxxxx ends the sequence: only the lead byte is replaced and consumed,
    // so the offending byte is read again as a possible lead.
    if (!ok) {
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    i += extra + 1;
    // From U+10000 up a surrogate pair is written: U+1F600 becomes 0xF600, giving 0xD800 + 0x3D =
    // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return i;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  // A unit becomes at most three bytes; a surrogate pair gives four bytes for two units.
  out.reserve(text.size() * 3);
  AppendUtf8(text, out);
  return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate followed by a low one is one code point, and ++i consumes the low half:
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

namespace {
// The length of the strict UTF-8 sequence at bytes[i] (no overlong forms,
// surrogates or values past U+10FFFF), or 0.
size_t StrictSequence(std::string_view bytes, size_t i) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  if (b < 0x80) return 1;
  size_t extra;
  // C0 and C1 could only encode values below 0x80. E0 needs a second byte from A0, and ED stops at
  // 9F so surrogates are kept out. F0 starts at 90 and F4 stops at 8F, staying within U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k <= extra; ++k) {
    if (i + k >= bytes.size()) return 0;
    const auto c = static_cast<unsigned char>(bytes[i + k]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
  }
  return extra + 1;
}
}  // namespace

std::u16string NativeToUtf16(std::string_view bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = StrictSequence(bytes, i);
    if (n == 0) {
      // ASCII always returns 1, so only bytes from 0x80 up land here and the unit is U+DC80 to
      // U+DCFF; 0xFF becomes U+DCFF.
      out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      DecodeUtf8(bytes.substr(i, n), true, out);
      i += n;
    }
  }
  return out;
}

std::string Utf16ToNative(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    // An escaped unit comes back as the raw byte c - 0xDC00. Any other unit or pair goes out as
    // UTF-8, where a lone surrogate outside that range becomes U+FFFD.
    if (!pair && c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));
    } else {
      out += Utf16ToUtf8(std::u16string(text.substr(i, pair ? 2 : 1)));
      if (pair) ++i;
    }
  }
  return out;
}

}  // namespace lorvane

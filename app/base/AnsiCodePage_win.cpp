#include <windows.h>

#include <limits>

#include "AnsiCodePage.h"
#include "Failure.h"

namespace lorvane {

namespace {
// Without it Windows writes a look-alike (U+00B2 as "2", a compatibility
// ideograph as its unified form) and reports nothing lost: the dictionary
// would silently hold other characters than the word list.
constexpr DWORD kNoBestFit = WC_NO_BEST_FIT_CHARS;

int CheckedLength(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) throw Failure("文本太大，无法转换编码");
  return static_cast<int>(size);
}

// One unit at a time, as the tables of the native build are derived.
bool EncodeUnit(char16_t c, char (&out)[4], int& len) {
  const wchar_t unit = static_cast<wchar_t>(c);
  BOOL usedDefault = FALSE;
  len = WideCharToMultiByte(CP_ACP, kNoBestFit, &unit, 1, out, 4, nullptr, &usedDefault);
  return len > 0 && !usedDefault;
}
}  // namespace

std::u16string AnsiToText(std::string_view bytes) {
  std::u16string text;
  AnsiDecode(bytes, true, text);
  return text;
}

size_t AnsiDecode(std::string_view bytes, bool final, std::u16string& text) {
  size_t whole = bytes.size();
  if (!final) {
    // Only the last byte can be a lead byte whose trail is still to come.
    size_t i = 0;
    while (i < bytes.size()) i += IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[i])) ? 2 : 1;
    if (i > bytes.size()) whole = bytes.size() - 1;
  }
  if (whole == 0) return 0;
  const int inLen = CheckedLength(whole);
  // Never more characters than bytes.
  const size_t at = text.size();
  text.resize(at + whole);
  const int len = MultiByteToWideChar(CP_ACP, 0, bytes.data(), inLen, reinterpret_cast<wchar_t*>(text.data() + at),
                                      CheckedLength(whole));
  text.resize(at + (len > 0 ? static_cast<size_t>(len) : 0u));
  return whole;
}

std::string TextToAnsi(std::u16string_view text, size_t* lost) {
  if (lost) *lost = 0;
  if (text.empty()) return {};
  const int inLen = CheckedLength(text.size());
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  std::string bytes(text.size() * 2, '\0');
  BOOL usedDefault = FALSE;
  const int len = WideCharToMultiByte(CP_ACP, kNoBestFit, wide, inLen, bytes.data(), CheckedLength(bytes.size()),
                                      nullptr, lost ? &usedDefault : nullptr);
  bytes.resize(len > 0 ? static_cast<size_t>(len) : 0u);
  if (lost && usedDefault) {
    // The system only says whether any character was lost; count them, a
    // surrogate pair as one character.
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c >= 0xDC00 && c < 0xE000 && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00) continue;
      char out[4];
      int n = 0;
      if (!EncodeUnit(c, out, n)) ++*lost;
    }
  }
  return bytes;
}

bool AnsiIsValid(std::string_view bytes) {
  if (bytes.empty()) return true;
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), CheckedLength(bytes.size()), nullptr, 0) > 0;
}

int32_t AnsiCharCode(char16_t c) {
  char out[4];
  int len = 0;
  EncodeUnit(c, out, len);
  if (len == 1) return static_cast<unsigned char>(out[0]);
  if (len == 2)
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1])));
  return '?';
}

unsigned AnsiCodePageNumber() { return GetACP(); }

}  // namespace lorvane

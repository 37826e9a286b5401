/*
 * Decodes word-list bytes into UTF-16 text. A byte-order mark decides first, then a strict UTF-8
 * check, and the two possible readings are compared by whether they are all Chinese ideographs. It
 * also gives the size limit and the failure wording for word lists, and holds a test hook.
 */
#include "Functions.h"

#include <algorithm>
#include <utility>

#include "AnsiCodePage.h"
#include "TextUtf8.h"

namespace {
// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view bytes, bool& multiByte) {
  multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    // The second byte's range is narrowed for lead bytes that could otherwise form overlong forms
    // (E0, F0), surrogates (ED) or values past U+10FFFF (F4), so E0 80 and ED A0 both fail.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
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
      return false;
    }
    // A sequence cut off by the end of the bytes fails here.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    multiByte = true;
    i += extra + 1;
  }
  return true;
}

std::u16string Utf16Text(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2 + 1);
  // Byte pairs become code units as they stand, and surrogate pairs stay as two units:
  // little-endian 41 00 gives U+0041.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    text.push_back(static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a));
  }
  if (bytes.size() % 2) text.push_back(u'\xFFFD');  // a lone last byte
  return text;
}

// Are all characters beyond ASCII Chinese ideographs (surrogates: those of
// the supplementary planes)?
bool OnlyIdeographs(const std::u16string& text) {
  for (const char16_t c : text) {
    if (c < 0x80) continue;
    // Any surrogate passes, whether or not its pair is an ideograph. Text with nothing beyond
    // ASCII also passes.
    const bool ideograph = (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xD800 && c <= 0xDFFF);
    if (!ideograph) return false;
  }
  return true;
}
}  // namespace

std::u16string DecodeWordList(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) return Utf8ToUtf16(std::string(bytes.substr(3)));
  if (starts("\xFF\xFE")) return Utf16Text(bytes.substr(2), false);
  if (starts("\xFE\xFF")) return Utf16Text(bytes.substr(2), true);
  bool multiByte = false;
  // Only valid UTF-8 with a multi-byte sequence is weighed here; ASCII-only, empty or invalid
  // bytes go to the ANSI reading below.
  if (IsValidUtf8(bytes, multiByte) && multiByte) {
    std::u16string utf8 = Utf8ToUtf16(std::string(bytes));
    // The UTF-8 reading wins when it is all ideographs or the bytes are not valid ANSI. Otherwise
    // ANSI wins only if it is all ideographs, so when neither reading is all ideographs, UTF-8
    // wins.
    if (OnlyIdeographs(utf8) || !AnsiIsValid(bytes)) return utf8;
    // Valid both ways: a GBK list of Chinese words that happens to be valid
    // UTF-8 reads there as Latin, Greek or Cyrillic letters.
    std::u16string ansi = AnsiToText(bytes);
    return OnlyIdeographs(ansi) ? ansi : utf8;
  }
  return AnsiToText(bytes);
}

std::u16string ReadFileText(const std::u16string& path) { return DecodeWordList(ReadFileBytes(path)); }

uint64_t LargestWordList() {
  // The smaller of the two strings' largest sizes, given in bytes.
  return std::min<uint64_t>(std::string().max_size(), std::u16string().max_size());
}

std::string TooLargeDescription(const std::string& path, uint64_t size) {
  return "词条文件 " + path + " 太大（" + std::to_string(size) + " 字节），本程序最多能读取 " +
         std::to_string(LargestWordList()) + " 字节";
}

std::string EmptyDescription(const std::string& path) {
  return "词条文件 " + path + " 是空的（0 字节），没有可读取的内容";
}

namespace {
std::function<void(const std::u16string&)>& WordListRaceHook() {
  // It stays empty until SetWordListRaceHook sets it. An empty std::function tests false, so
  // RunWordListRaceHook then does nothing.
  static std::function<void(const std::u16string&)> hook;
  return hook;
}
}  // namespace

void SetWordListRaceHook(std::function<void(const std::u16string& path)> hook) {
  WordListRaceHook() = std::move(hook);
}

void RunWordListRaceHook(const std::u16string& path) {
  if (WordListRaceHook()) WordListRaceHook()(path);
}

void WriteFileText(const std::u16string& path, const std::u16string& text, size_t* lost) {
  ReplaceFileBytes(path, TextToAnsi(text, lost));
}

// The word list's encoding: decided from its bytes, then the bytes decoded
// into text piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorvane {
// How a word list's bytes become text: a UTF-8 or UTF-16 (LE/BE) byte-order
// mark decides; without one, a head whose bytes plainly say UTF-16 (NULs in
// every other byte, on one side, and text that is mostly ASCII or CJK) is
// UTF-16; bytes that cannot be UTF-8 are ANSI. Bytes that are valid UTF-8
// with multi-byte sequences are UTF-8 unless the ANSI reading is clearly the
// more plausible text, judged by how many of each reading's characters are
// common ones: short GBK lists are often valid UTF-8 (说 alone is CB B5,
// U+02F5), where they read as lone letters of other scripts.
enum class ListEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// Makes that decision from the bytes given piece by piece. A mark or bytes
// that cannot be UTF-8 decide at once; otherwise it takes the whole list.
class EncodingSniffer {
 public:
  void Feed(std::string_view bytes);
  bool Decided() const { return decided_; }
  // After the last piece (or once decided): the encoding and the length of
  // its byte-order mark.
  ListEncoding Finish(size_t& markSize);

 private:
  static constexpr size_t kHead = 4096;
  void Decide(ListEncoding encoding, size_t markSize);
  void TakeHead();
  std::string head_;  // the first bytes, until they have been looked at
  bool pastHead_ = false;
  bool decided_ = false;
  ListEncoding encoding_ = ListEncoding::Ansi;
  size_t markSize_ = 0;
  std::string utf8Tail_, ansiTail_;
  std::u16string scratch_;
  bool utf8Valid_ = true, multiByte_ = false, ansiValid_ = true;
  // Each reading's first kScored characters beyond ASCII, and their sum of
  // +1 for a common one, 0 for a possible one, -1 for an unlikely one.
  static constexpr uint64_t kScored = 1 << 16;
  void ScoreUtf8(char32_t c);
  void ScoreAnsi(std::u16string_view text);
  // The ANSI reading's characters are the more common ones.
  bool AnsiAhead() const;
  uint64_t utf8Chars_ = 0, ansiChars_ = 0;
  int64_t utf8Score_ = 0, ansiScore_ = 0;
  bool ansiLost_ = false;                // behind once both were scored: no longer decoded
  char32_t previous_ = 0, pending_ = 0;  // pending_: a letter whose next neighbour decides
};

// Decodes a list's bytes (after its mark) piece by piece; pieces cut
// anywhere give the same text as the whole.
class WordListDecoder {
 public:
  explicit WordListDecoder(ListEncoding encoding) : encoding_(encoding) {}
  void Feed(std::string_view bytes, std::u16string& out) { Decode(bytes, false, out); }
  void Finish(std::u16string& out) { Decode({}, true, out); }

 private:
  void Decode(std::string_view bytes, bool final, std::u16string& out);
  ListEncoding encoding_;
  std::string carry_;
};
}  // namespace lorvane

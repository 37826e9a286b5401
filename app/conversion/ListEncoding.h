// The word list's encoding: decided from its bytes, then the bytes decoded
// into text piece by piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvane {
// How a word list's bytes become text: a UTF-8 or UTF-16 (LE/BE) byte-order
// mark decides; without one, a head whose bytes plainly say UTF-16 (NULs in
// every other byte, on one side, and text that is mostly ASCII or CJK) is
// UTF-16; bytes that are valid UTF-8 and hold multi-byte sequences are UTF-8;
// anything else is ANSI. One exception keeps short GBK
// lists right (说 alone is CB B5, valid UTF-8 for U+02F5): when the bytes are
// valid in both and only the ANSI reading is Chinese ideographs throughout,
// the ANSI reading wins.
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
  bool utf8Valid_ = true, multiByte_ = false, utf8Ideographs_ = true;
  bool ansiValid_ = true, ansiIdeographs_ = true;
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

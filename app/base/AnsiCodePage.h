// Text and bytes in the system ANSI code page. Natively, where there is no
// such code page, code page 936 (GBK) as Windows defines it takes its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorvane {

// Bytes to text: each single byte or lead-and-trail pair becomes one
// character. A lead byte with a trail the code page does not pair with it
// becomes one '?' (the trail byte is consumed with it); a lead byte at the
// very end becomes '?'.
std::u16string AnsiToText(std::string_view bytes);
// The same, piece by piece: appends the text of bytes and returns how many it
// used; only a lead byte at the end of a piece that is not final is kept back
// for the next. Pieces decoded this way give AnsiToText of the whole.
size_t AnsiDecode(std::string_view bytes, bool final, std::u16string& out);

// Text to bytes. Characters the code page lacks become its default character
// '?'; lost, when given, receives how many characters did (a surrogate pair
// is one).
std::string TextToAnsi(std::u16string_view text, size_t* lost = nullptr);

// The signed 16-bit code of one character (one UTF-16 unit) in the code page,
// sign-extended: a single byte gives 0 to 255, a pair L, T gives
// L * 256 + T - 65536. A character the code page lacks has the code of '?'.
int32_t AnsiCharCode(char16_t c);

// True when every byte is a character or part of a valid pair: nothing
// would become '?' on reading, and no 0xFF (read as U+F8F5, a stand-in).
bool AnsiIsValid(std::string_view bytes);

// The code page's number, for messages and checks (936 natively).
unsigned AnsiCodePageNumber();

}  // namespace lorvane

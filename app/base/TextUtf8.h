// UTF-8 and UTF-16 conversions for the program's own texts (descriptions,
// captions); these never touch the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace lorvane {

// Malformed bytes become U+FFFD; a sequence cut short at the end becomes one
// U+FFFD for all that is left.
std::u16string Utf8ToUtf16(const std::string& text);
// The same, piece by piece: appends what the whole sequences of text give and
// returns the bytes used; the caller keeps the rest for the next piece. With
// final, text is the last piece and all of it is used. Pieces decoded this
// way give exactly Utf8ToUtf16 of their concatenation.
size_t DecodeUtf8(std::string_view text, bool final, std::u16string& out);
std::string Utf16ToUtf8(const std::u16string& text);
// The same, appended to out; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);

// Names as a POSIX system holds them (paths, arguments): bytes that are not
// UTF-8 go through UTF-16 as U+DC80 to U+DCFF, one per byte, and come back as
// those bytes, so a file whose name is not UTF-8 is still the file named.
std::u16string NativeToUtf16(std::string_view bytes);
std::string Utf16ToNative(std::u16string_view text);

}  // namespace lorvane

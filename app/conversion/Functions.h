// The two file routines: the whole word list in, the whole dictionary out.
// Failures carry a description naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reads the whole file and decodes it (DecodeWordList). Fails when the file
// does not exist, is empty (0 bytes), is a folder or cannot be opened or read.
std::u16string ReadFileText(const std::u16string& path);

// Writes text in the ANSI code page, without a byte-order mark and without
// adding a line break. The bytes go to a temporary file beside the target,
// which then replaces the target in one step, so a failed write leaves the
// old dictionary as it was and no temporary file behind. Fails before writing
// anything when the path is empty, its folder is missing, or it names a
// read-only file or a folder. lost, when given, receives how many characters
// the code page lacks (written as '?').
void WriteFileText(const std::u16string& path, const std::u16string& text, size_t* lost = nullptr);

// How a word list's bytes become text: a UTF-8 or UTF-16 (LE/BE) byte-order
// mark decides; without one, bytes that are valid UTF-8 and hold multi-byte
// sequences are UTF-8; anything else is ANSI. One exception keeps short GBK
// lists right (说 alone is CB B5, valid UTF-8 for U+02F5): when the bytes are
// valid in both and only the ANSI reading is Chinese ideographs throughout,
// the ANSI reading wins.
std::u16string DecodeWordList(std::string_view bytes);

// The platform's part (Functions_win.cpp / Functions_posix.cpp).
// The file's bytes, with the failures of ReadFileText; what = "词条文件".
// A file that is empty by the time it is read fails as an empty one does.
std::string ReadFileBytes(const std::u16string& path);

// The largest word list, in bytes, that the program can hold: its bytes and
// its decoded text must each fit in one string (on a 32-bit build about half
// a gigabyte). A larger file fails with a description that says so, before
// anything is allocated.
uint64_t LargestWordList();
// The description of those failures, shared by both platforms.
std::string TooLargeDescription(const std::string& path, uint64_t size);
std::string EmptyDescription(const std::string& path);

// Tests only: called by ReadFileBytes between the size check and the open,
// with the path, so that a test can make the file vanish or change there.
// Empty (the default) in the program.
void SetWordListRaceHook(std::function<void(const std::u16string& path)> hook);
void RunWordListRaceHook(const std::u16string& path);
// Temporary file, complete write, replace; the failures of WriteFileText.
void ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

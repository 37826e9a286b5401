// Files and text for the Windows tests: temp folders, whole files' bytes, a
// comparison of two large files, and text in UTF-8 and the ANSI code page.
#pragma once

#include <string>

namespace driver {

// A fresh, empty folder under the temp folder.
std::wstring NewTempFolder(const std::wstring& tag);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The file's bytes; false when it does not exist.
bool ReadBytes(const std::wstring& path, std::string& bytes);
// The file's bytes; empty when it does not exist.
std::string ReadOrEmpty(const std::wstring& path);
bool Exists(const std::wstring& path);

// Both files read a block at a time, so a dictionary of a quarter of a
// gigabyte is never held whole. Empty when they are equal; otherwise where
// they first differ, with each one's line there as text, and their sizes.
std::string FirstDifference(const std::wstring& expectedPath, const std::wstring& actualPath);

// Text as UTF-8, for the test's messages.
std::string Utf8(const std::wstring& text);
// Text in the ANSI code page and back.
std::string Ansi(const std::wstring& text);
std::wstring FromAnsi(const std::string& bytes);
// An environment variable's value; empty when unset.
std::wstring Environment(const wchar_t* name);

}  // namespace driver

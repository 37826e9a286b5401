// Scaffolding shared by the conversion tests: a fresh folder per test, file
// bytes in and out, and the texts of the cases.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / fs::u8path(name); }
  // The names of the files in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  fs::path path_;
};

std::u16string U16(const fs::path& path);
void WriteBytes(const fs::path& path, const std::string& bytes);
std::string ReadBytes(const fs::path& path);
void MakeReadOnly(const fs::path& path);

// GBK bytes of a few words, spelled out so the sources stay UTF-8.
inline const std::string kZhongGuo = "\xD6\xD0\xB9\xFA";  // 中国
inline const std::string kCiYu = "\xB4\xCA\xD3\xEF";      // 词语

// Runs a program with its standard streams from and to files; returns its
// exit status.
int RunProgram(const fs::path& program, const std::vector<std::u16string>& args, const fs::path& in,
               const fs::path& out, const fs::path& err);

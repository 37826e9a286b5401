// The program's side of Halvik: the library is loaded by file name on first
// use and kept loaded; each entry is resolved on its first call and reused. A
// missing file or entry raises a Failure naming it, and the next call tries
// again. Only the program's own folder (and, on Windows, the system folders
// for the library's own dependencies) is searched, never the current
// directory or PATH.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Halvik.h"

namespace lorvane {
class HalvikBinding {
 public:
  // folder: where the library file lies; the program's own folder by default.
  explicit HalvikBinding(std::filesystem::path folder = ProgramFolder());
  HalvikBinding(const HalvikBinding&) = delete;
  HalvikBinding& operator=(const HalvikBinding&) = delete;
  ~HalvikBinding();  // keeps the library loaded: it lives until the process ends

  // GETPINYIN: the syllable's ANSI bytes, empty for none.
  std::string GetPinyin(int32_t code);
  // MAJOR: the version text's ANSI bytes.
  std::string Major();

  // The library's file name on this platform: Halvik.dll or Halvik.so.
  static const char* FileName();
  static std::filesystem::path ProgramFolder();

 private:
  void* Module();
  void* Entry(const char* name, void*& slot);
  std::string Take(HalvikString s);

  std::filesystem::path folder_;
  void* module_ = nullptr;
  void* getPinyin_ = nullptr;
  void* major_ = nullptr;
  void* freeString_ = nullptr;
};

// The program's one binding, made on first use.
HalvikBinding& TheHalvik();
}  // namespace lorvane

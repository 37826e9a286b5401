// The page links the library in (there are no modules to load in a
// browser): the entries are its own functions, and the program's folder is
// the root of the memory file system, where the phrase table is embedded.
#include <cstring>

#include "Failure.h"
#include "HalvikBinding.h"
#include "HalvikCore.h"

namespace lorvane {
const char* HalvikBinding::FileName() { return "Halvik"; }

std::filesystem::path HalvikBinding::ProgramFolder() { return "/"; }

void* HalvikBinding::Module() {
  // What the native module's load hook does, on first use.
  if (!HalvikReady() && !HalvikAttach()) throw Failure("拼音库无法建立它的表：内存不足");
  return this;
}

void* HalvikBinding::Entry(const char* name, void*& slot) {
  if (slot) return slot;
  Module();
  freeString_ = reinterpret_cast<void*>(&HalvikFreeString);
  if (std::strcmp(name, "GETPINYIN") == 0) slot = reinterpret_cast<void*>(&GETPINYIN);
  if (std::strcmp(name, "MAJOR") == 0) slot = reinterpret_cast<void*>(&MAJOR);
  if (!slot) throw Failure(std::string("拼音库中没有函数 ") + name);
  return slot;
}

std::string HalvikBinding::Take(HalvikString s) {
  std::string bytes(s ? s : "", HalvikStringByteLen(s));
  if (s) HalvikFreeString(s);
  return bytes;
}
}  // namespace lorvane

/*
 * Loads Halvik.so with dlopen from folder_ on first use and resolves each entry with dlsym,
 * caching the handle and pointers in the binding. A failed load or lookup throws and caches
 * nothing, so the next call tries again. Take copies each returned string and frees it through
 * HalvikFreeString.
 */
#include <dlfcn.h>
#include <unistd.h>

#include "Failure.h"
#include "HalvikBinding.h"

namespace lorvane {
const char* HalvikBinding::FileName() { return "Halvik.so"; }

std::filesystem::path HalvikBinding::ProgramFolder() {
  std::error_code error;
  // The /proc/self/exe link names the running program; if it cannot be read, the current directory
  // is used instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

void* HalvikBinding::Module() {
  if (module_) return module_;
  const std::filesystem::path file = folder_ / FileName();
  // A path with a slash: dlopen searches nothing else.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    throw Failure("无法加载拼音库 " + file.string() + "：" + (why ? why : "未知原因"));
  }
  module_ = module;
  return module_;
}

void* HalvikBinding::Entry(const char* name, void*& slot) {
  if (slot) return slot;
  void* module = Module();
  // Take frees every returned string through freeString_, so an entry is cached only once
  // HalvikFreeString is found as well.
  if (!freeString_) freeString_ = dlsym(module, "HalvikFreeString");
  void* entry = dlsym(module, name);
  if (!entry || !freeString_)
    throw Failure(std::string("拼音库 ") + FileName() + " 中没有函数 " + (entry ? "HalvikFreeString" : name));
  slot = entry;
  return slot;
}

std::string HalvikBinding::Take(HalvikString s) {
  std::string bytes(s ? s : "", HalvikStringByteLen(s));
  if (s) reinterpret_cast<HalvikFreeStringFn>(freeString_)(s);
  return bytes;
}
}  // namespace lorvane

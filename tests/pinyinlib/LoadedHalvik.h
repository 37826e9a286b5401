// Halvik as a caller sees it: the shipped module loaded by file name from the
// build's bin folder (beside ours, tests-bin), its exports called through
// pointers of the real calling convention.
#pragma once

#include <filesystem>
#include <string>

#include "Halvik.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "HalvikBinding.h"

struct LoadedHalvik {
  HalvikGetPinyinFn getPinyin = nullptr;
  HalvikMajorFn major = nullptr;
  void* module = nullptr;

  static std::filesystem::path Folder() { return lorvane::HalvikBinding::ProgramFolder().parent_path() / "bin"; }

  LoadedHalvik() {
    const std::filesystem::path file = Folder() / lorvane::HalvikBinding::FileName();
#ifdef _WIN32
    module = LoadLibraryW(file.c_str());
#else
    module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    if (!module) return;
    getPinyin = reinterpret_cast<HalvikGetPinyinFn>(Symbol("GETPINYIN"));
    major = reinterpret_cast<HalvikMajorFn>(Symbol("MAJOR"));
  }

  void* Symbol(const char* name) const {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
#else
    return dlsym(module, name);
#endif
  }

  void Free(HalvikString s) const {
#ifdef _WIN32
    SysFreeString(s);
#else
    reinterpret_cast<HalvikFreeStringFn>(Symbol("HalvikFreeString"))(s);
#endif
  }

  // The result's bytes; the string is released.
  std::string Take(HalvikString s) const {
    std::string bytes(reinterpret_cast<const char*>(s), HalvikStringByteLen(s));
    if (s) Free(s);
    return bytes;
  }
};

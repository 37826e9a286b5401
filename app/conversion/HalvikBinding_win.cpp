/*
 * Loads Halvik.dll with LoadLibraryExW from folder_ on first use and resolves entries with
 * GetProcAddress, caching each in its slot; a failure throws and caches nothing. Take treats a
 * returned string as a BSTR and copies its bytes.
 */
#include <windows.h>

#include "Failure.h"
#include "HalvikBinding.h"
#include "SystemMessage.h"
#include "TextWide.h"

namespace lorvane {
const char* HalvikBinding::FileName() { return "Halvik.dll"; }

std::filesystem::path HalvikBinding::ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A result equal to the buffer size means the path was cut short, so the buffer doubles, 260
    // to 520, and the call is repeated.
    const DWORD len = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (len < path.size()) {
      path.resize(len);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

void* HalvikBinding::Module() {
  if (module_) return module_;
  const std::filesystem::path file = folder_ / FileName();
  // An absolute path, and dependencies only from the library's own folder and
  // System32: a Halvik.dll in the current directory or on PATH is never used.
  HMODULE module =
      LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) {
    const DWORD error = GetLastError();
    throw Failure("无法加载拼音库 " + WideToUtf8(file.wstring()) + "：" + SystemMessage(error));
  }
  module_ = module;
  return module_;
}

void* HalvikBinding::Entry(const char* name, void*& slot) {
  if (slot) return slot;
  void* entry = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(Module()), name));
  if (!entry) throw Failure(std::string("拼音库 ") + FileName() + " 中没有函数 " + name);
  slot = entry;
  return slot;
}

std::string HalvikBinding::Take(HalvikString s) {
  // SysStringByteLen counts bytes, so the string's contents come out as plain bytes, and the
  // string is freed once they are copied.
  std::string bytes(reinterpret_cast<const char*>(s), SysStringByteLen(s));
  SysFreeString(s);
  return bytes;
}
}  // namespace lorvane

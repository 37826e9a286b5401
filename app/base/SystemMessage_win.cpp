/*
 * Maps Windows error codes to user text: common file errors get fixed wording, others the system's
 * message, trimmed and converted from UTF-16 to UTF-8.
 */
#include <windows.h>

#include "SystemMessage.h"
#include "TextWide.h"

namespace lorvane {

SystemError LastSystemError() { return GetLastError(); }

std::string SystemMessage(SystemError error) {
  wchar_t* text = nullptr;
  // Language 0 lets the system choose the language; the system allocates the text, and LocalFree
  // releases it.
  const DWORD len =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", len);
  LocalFree(text);
  // Strips trailing line breaks, spaces and full stops, the ideographic U+3002 included, so more
  // words can follow the message.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.' || message.back() == L'\x3002'))
    message.pop_back();
  // A code with no message shows its number.
  return message.empty() ? "错误代码 " + std::to_string(error) : WideToUtf8(message);
}

std::string FileErrorReason(SystemError error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "文件或文件夹不存在";
    case ERROR_ACCESS_DENIED: return "没有访问权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "文件正被其他程序使用";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不足";
    case ERROR_WRITE_PROTECT: return "磁盘是写保护的";
    default: return SystemMessage(error);
  }
}

bool IsNotFound(SystemError error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace lorvane

/*
 * Turns a Win32 error code into the system's message in UTF-8.
 */
#include "SystemMessage_win.h"

#include "TextUtf8.h"

std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD len = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // If FormatMessageW fails, text stays null and len is 0. The empty message then leads to the
  // fallback, which names the code in decimal.
  std::wstring message(text ? text : L"", len);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.' || message.back() == L'\x3002'))
    message.pop_back();
  return message.empty() ? "错误代码 " + std::to_string(error) : WideToUtf8(message);
}

// fault_holder.exe PATH none|read TAG: opens PATH for reading, sharing it with
// nobody (none) or with readers only (read), signals TAG-ready and keeps the
// file open until TAG-release is signalled. Another process, as the fault
// tests need it.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring tag = argv[3];
  const DWORD share = std::wstring(argv[2]) == L"read" ? FILE_SHARE_READ : 0;
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, (tag + L"-ready").c_str());
  const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (tag + L"-release").c_str());
  if (!ready || !release) return 1;
  SetEvent(ready);
  WaitForSingleObject(release, 60000);
  CloseHandle(file);
  return 0;
}

/*
 * Does the same two jobs on Windows with wide paths: ReadFileBytes checks attributes and the
 * 64-bit size before opening and reading in a loop, and ReplaceFileBytes checks the target and
 * folder, creates a new temporary file exclusively, writes it in chunks, flushes and closes it,
 * then moves it over the target. Handle closes its handle when it leaves scope. Every failure
 * after the temporary file exists deletes it before throwing a Failure.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "Failure.h"
#include "Functions.h"
#include "SystemMessage_win.h"
#include "TextUtf8.h"

namespace {
const char kWordList[] = "词条文件 ";
const char kDictionary[] = "辞典文件 ";

// Known codes get short texts; any other gets the system's own message.
std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "文件或文件夹不存在";
    case ERROR_ACCESS_DENIED: return "没有访问权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "文件正被其他程序使用";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不足";
    case ERROR_WRITE_PROTECT: return "磁盘是写保护的";
    default: break;
  }
  return SystemMessage(error);
}

// Closes on every path out of the routine.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // An invalid handle counts as closed; resetting h_ keeps the destructor from closing it twice.
  bool Close() {
    const bool ok = !valid() || CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

// char16_t and wchar_t are both 16 bits on Windows, so the UTF-16 units pass through unchanged.
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Examples: "C:\a\b.txt" gives "C:\a", "C:\b.txt" gives "C:\", "\b.txt" gives "\", "C:b.txt" gives
// "C:.", and "b.txt" gives ".".
std::u16string Folder(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  if (slash == std::u16string::npos) {
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == u':' ? path.substr(0, 2) + u"." : u".";
  }
  // Keep the separator of a root ("C:\", "\").
  if (slash == 0 || (slash == 2 && path[1] == u':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}
}  // namespace

std::string ReadFileBytes(const std::u16string& path16) {
  const std::string path = Utf16ToUtf8(path16);
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (path16.empty() || !GetFileAttributesExW(Wide(path16), GetFileExInfoStandard, &info))
    throw Failure("找不到词条文件 " + path);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    throw Failure("无法打开" + std::string(kWordList) + path + "：这是一个文件夹");
  // The two 32-bit halves make the 64-bit size: high 1 and low 0 give 4294967296.
  const uint64_t size = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  // An empty file has no bytes to hold: the buffer's index range is empty.
  if (size == 0) throw Failure(EmptyDescription(path));
  // A 32-bit program cannot hold a list of gigabytes, nor its text.
  if (size > LargestWordList()) throw Failure(TooLargeDescription(path, size));
  RunWordListRaceHook(path16);
  // FILE_SHARE_READ lets others read the list while it is open but not write to it.
  Handle file(CreateFileW(Wide(path16), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) throw Failure("无法打开" + std::string(kWordList) + path + "：" + Reason(GetLastError()));
  std::string bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw Failure("内存不足，无法读取" + std::string(kWordList) + path + "（" + std::to_string(size) + " 字节）");
  }
  DWORD done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    if (!ReadFile(file.get(), &bytes[done], static_cast<DWORD>(bytes.size()) - done, &n, nullptr))
      throw Failure("读取" + std::string(kWordList) + path + " 失败：" + Reason(GetLastError()));
    // ReadFile reports zero bytes at the end of the file.
    if (n == 0) break;  // shrank meanwhile: keep what is there
    done += n;
  }
  // Emptied between the size check and the read.
  if (done == 0) throw Failure(EmptyDescription(path));
  bytes.resize(done);
  return bytes;
}

void ReplaceFileBytes(const std::u16string& path16, std::string_view bytes) {
  const std::string path = Utf16ToUtf8(path16);
  if (path16.empty()) throw Failure("没有指定要写入的辞典文件");
  const std::string cannot = "无法写入" + std::string(kDictionary) + path + "：";
  // INVALID_FILE_ATTRIBUTES, as for a missing target, skips these checks.
  const DWORD attributes = GetFileAttributesW(Wide(path16));
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw Failure(cannot + "这是一个文件夹");
    if (attributes & FILE_ATTRIBUTE_READONLY) throw Failure(cannot + "文件是只读的");
  }
  const std::u16string folder = Folder(path16);
  const DWORD folderAttributes = GetFileAttributesW(Wide(folder));
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
    throw Failure(cannot + "文件夹 " + Utf16ToUtf8(folder) + " 不存在");

  static std::atomic<unsigned> counter{0};
  std::u16string temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  // CREATE_NEW with share mode 0 makes a new file no one else can open; a taken name moves on to
  // the next counter value, up to 100 tries.
  for (int attempt = 0; created == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    temp = path16 + u"." + Utf8ToUtf16(std::to_string(GetCurrentProcessId())) + u"-" +
           Utf8ToUtf16(std::to_string(counter++)) + u".tmp";
    created = CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) throw Failure(cannot + Reason(error));
    }
  }
  Handle file(created);
  // The loop ran out of tries with every name taken.
  if (!file.valid()) throw Failure(cannot + "无法创建临时文件");
  const std::string writeFailed = "写入" + std::string(kDictionary) + path + " 失败：";
  auto fail = [&](const std::string& what, DWORD error) {
    file.Close();
    DeleteFileW(Wide(temp));
    throw Failure(what + Reason(error));
  };
  size_t done = 0;
  while (done < bytes.size()) {
    // Chunks of at most 1 << 24 = 16777216 bytes keep each count within a DWORD.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    DWORD n = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &n, nullptr)) fail(writeFailed, GetLastError());
    // A write that stores zero bytes is reported as disk full.
    if (n == 0) fail(writeFailed, ERROR_DISK_FULL);
    done += n;
  }
  if (!FlushFileBuffers(file.get())) fail(writeFailed, GetLastError());
  // A failed close leaves the handle invalid, so the Close inside fail does nothing more.
  if (!file.Close()) fail(writeFailed, GetLastError());
  // MOVEFILE_WRITE_THROUGH returns only once the move is on disk; MOVEFILE_REPLACE_EXISTING lets
  // it overwrite the target.
  if (!MoveFileExW(Wide(temp), Wide(path16), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(Wide(temp));
    // The folder took the temporary file and the target is not read-only, so
    // a refusal here is most likely another program holding the dictionary
    // open (an editor showing it), which is how Windows reports that.
    const std::string reason =
        error == ERROR_ACCESS_DENIED ? "没有访问权限（文件可能正被其他程序使用）" : Reason(error);
    throw Failure("无法替换" + std::string(kDictionary) + path + "：" + reason);
  }
}

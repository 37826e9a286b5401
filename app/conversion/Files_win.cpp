/*
 * Implements the same file operations with Win32 calls, passing UTF-16 paths straight through as
 * wide strings. File holds a HANDLE stored as an integer, and Read and Write limit each call to a
 * size a DWORD can carry. FollowLinks changes nothing. MoveOver copies some of the replaced file's
 * attributes and its access rules before moving the new file over it.
 */
#include <windows.h>
#include <aclapi.h>

#include "Files.h"

namespace lorvane {
namespace {
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
HANDLE Native(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
}  // namespace

FileStatus StatFile(const std::u16string& path) {
  FileStatus status;
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (path.empty() || !GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &info)) {
    // An empty path fails as file-not-found without a system call.
    status.error = path.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
    return status;
  }
  status.exists = true;
  status.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Only the read-only attribute counts; access rules are not consulted.
  status.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  status.size = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  return status;
}

std::u16string FolderOf(const std::u16string& path) {
  // Either separator counts: "C:\a\b" gives "C:\a", "C:\b" gives "C:\", "\b" gives "\" and "C:b"
  // gives "C:.".
  const size_t slash = path.find_last_of(u"\\/");
  if (slash == std::u16string::npos) {
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == u':' ? path.substr(0, 2) + u"." : u".";
  }
  // Keep the separator of a root ("C:\", "\").
  if (slash == 0 || (slash == 2 && path[1] == u':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

namespace {
FileIdentity IdentityOfHandle(HANDLE h) {
  FileIdentity id;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return id;
  id.volume = info.dwVolumeSerialNumber;
  id.index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  id.known = true;
  return id;
}
}  // namespace

std::u16string FileNameOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  if (slash != std::u16string::npos) return path.substr(slash + 1);
  // Without a separator, a drive prefix is dropped: "C:name" gives "name".
  return path.size() >= 2 && path[1] == u':' ? path.substr(2) : path;
}

bool SameFileName(const std::u16string& a, const std::u16string& b) {
  // With TRUE, CompareStringOrdinal compares ordinally and ignores case, so "A.txt" and "a.TXT"
  // match.
  return CompareStringOrdinal(Wide(a), static_cast<int>(a.size()), Wide(b), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

FileIdentity IdentityOf(const std::u16string& path) {
  // No access asked, every sharing allowed: only the file's identity is read.
  const HANDLE h = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder, so folders get an identity too; a
  // failure gives an unknown identity.
  if (h == INVALID_HANDLE_VALUE) return {};
  const FileIdentity id = IdentityOfHandle(h);
  CloseHandle(h);
  return id;
}

std::u16string FollowLinks(const std::u16string& path) { return path; }

FileIdentity File::Identity() const { return IsOpen() ? IdentityOfHandle(Native(handle_)) : FileIdentity(); }

bool File::OpenToRead(const std::u16string& path) {
  Close();
  // While the file is open, other programs may read it but may not write or delete it.
  const HANDLE h = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<intptr_t>(h);
  return IsOpen();
}

bool File::CreateNew(const std::u16string& path, bool) {
  Close();
  // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and share mode 0 keeps every
  // other opener out until Close. The private flag is unused.
  const HANDLE h = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<intptr_t>(h);
  return IsOpen();
}

int64_t File::Read(char* buffer, size_t size) {
  DWORD n = 0;
  // Each call asks for at most 1 GiB, so the count fits a DWORD; a read of 0 bytes means the end.
  const DWORD ask = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  if (!ReadFile(Native(handle_), buffer, ask, &n, nullptr)) return -1;
  return n;
}

bool File::Rewind() { return SetFilePointer(Native(handle_), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER; }

bool File::Write(const char* bytes, size_t size) {
  while (size > 0) {
    // Each call writes at most 16 MiB, so 40 MiB goes as 16, 16 and 8; a short write resumes where
    // it stopped.
    const DWORD chunk = size > (1u << 24) ? (1u << 24) : static_cast<DWORD>(size);
    DWORD n = 0;
    if (!WriteFile(Native(handle_), bytes, chunk, &n, nullptr)) return false;
    if (n == 0) {
      // A write of nothing sets no error, so it is reported as a full disk.
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes += n;
    size -= n;
  }
  return true;
}

bool File::Flush() { return FlushFileBuffers(Native(handle_)) != 0; }

bool File::Close() {
  if (!IsOpen()) return true;
  const bool ok = CloseHandle(Native(handle_)) != 0;
  handle_ = kClosed;
  return ok;
}

bool MoveOver(const std::u16string& from, const std::u16string& to) {
  const DWORD attributes = GetFileAttributesW(Wide(to));
  // When the target exists, its attributes and access rules are copied first; when it does not,
  // both steps are skipped.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // What ReplaceFileW keeps, without the backup files that Wine's leaves
    // behind when it fails: the replaced file's attributes and its access
    // rules.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    // The read-only bit is masked out. Failures of this call and of the access-rule copy are
    // ignored, so only the move itself can fail.
    SetFileAttributesW(Wide(from), attributes & kKept);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Wide(to), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) == ERROR_SUCCESS) {
      SetNamedSecurityInfoW(const_cast<wchar_t*>(Wide(from)), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, dacl, nullptr);
      // dacl points into descriptor, so freeing the descriptor, once SetNamedSecurityInfoW has
      // used it, frees both.
      LocalFree(descriptor);
    }
  }
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
  return MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::u16string& path) { DeleteFileW(Wide(path)); }

bool IsAlreadyExists(SystemError error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

std::string ReplaceErrorReason(SystemError error) {
  // The folder took the temporary file and the target is not read-only, so
  // a refusal here is most likely another program holding the dictionary
  // open (an editor showing it), which is how Windows reports that.
  if (error == ERROR_ACCESS_DENIED) return "没有访问权限（文件可能正被其他程序使用）";
  return FileErrorReason(error);
}

uint32_t ProcessId() { return GetCurrentProcessId(); }
}  // namespace lorvane

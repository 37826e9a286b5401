#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Files.h"
#include "TextUtf8.h"

namespace {
std::string Native(const std::u16string& path) { return Utf16ToNative(path); }
}  // namespace

FileStatus StatFile(const std::u16string& path16) {
  FileStatus status;
  const std::string path = Native(path16);
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    status.error = path.empty() ? ENOENT : static_cast<SystemError>(errno);
    return status;
  }
  status.exists = true;
  status.folder = S_ISDIR(st.st_mode);
  status.size = static_cast<uint64_t>(st.st_size);
  // Replacing by rename needs only the folder's permission; a file its
  // owner made read-only must stay as it is.
  status.readOnly = (st.st_mode & S_IWUSR) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
  return status;
}

std::u16string FolderOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u'/');
  if (slash == std::u16string::npos) return u".";
  return slash == 0 ? u"/" : path.substr(0, slash);
}

bool File::OpenToRead(const std::u16string& path) {
  Close();
  handle_ = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
  return IsOpen();
}

bool File::CreateNew(const std::u16string& path) {
  Close();
  handle_ = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return IsOpen();
}

int64_t File::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool File::Rewind() { return ::lseek(static_cast<int>(handle_), 0, SEEK_SET) == 0; }

bool File::Write(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(static_cast<int>(handle_), bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool File::Flush() { return ::fsync(static_cast<int>(handle_)) == 0; }

bool File::Close() {
  if (!IsOpen()) return true;
  const int r = ::close(static_cast<int>(handle_));
  handle_ = kClosed;
  return r == 0;
}

bool MoveOver(const std::u16string& from, const std::u16string& to) {
  return ::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

void RemoveFile(const std::u16string& path) { ::unlink(Native(path).c_str()); }

bool IsAlreadyExists(SystemError error) { return error == EEXIST; }

std::string ReplaceErrorReason(SystemError error) { return FileErrorReason(error); }

uint32_t ProcessId() { return static_cast<uint32_t>(::getpid()); }

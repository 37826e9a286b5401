/*
 * Implements the file operations with POSIX calls, converting each UTF-16 path to the native
 * encoding first. File holds a descriptor, with -1 meaning closed, and counts the bytes written so
 * that Write can start write-out every 4 MiB. MoveOver copies the replaced file's mode and owner
 * to the new file before renaming it over the old one.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Files.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
std::string Native(const std::u16string& path) { return Utf16ToNative(path); }
}  // namespace

FileStatus StatFile(const std::u16string& path16) {
  FileStatus status;
  const std::string path = Native(path16);
  struct stat st {};
  // An empty path fails as ENOENT without calling stat; stat follows symbolic links, so a link
  // reports its target.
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
  // "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
  return slash == 0 ? u"/" : path.substr(0, slash);
}

std::u16string FileNameOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool SameFileName(const std::u16string& a, const std::u16string& b) { return a == b; }

FileIdentity IdentityOf(const std::u16string& path) {
  FileIdentity id;
  struct stat st {};
  // A failed stat leaves known false, and operator== never matches an unknown identity, so two
  // unreadable paths are not taken as one file.
  if (::stat(Native(path).c_str(), &st) != 0) return id;
  id.volume = static_cast<uint64_t>(st.st_dev), id.index = static_cast<uint64_t>(st.st_ino), id.known = true;
  return id;
}

std::u16string FollowLinks(const std::u16string& path16) {
  std::string path = Native(path16);
  // As the system does, a chain of links ends after 40.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    // Stops at the first path that is not a link or that lstat cannot reach, so a link to a
    // missing file gives that file's path.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // st_size is the length of the link's text; where it is 0, 4096 bytes are tried. readlink adds
    // no NUL, and n gives the length.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) break;
    target.resize(static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    // A relative target is read from the link's folder: "/d/link" pointing at "x" becomes "/d/x".
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return NativeToUtf16(path);
}

bool File::OpenToRead(const std::u16string& path) {
  Close();
  handle_ = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
  // open returns -1 on failure, the same value as kClosed, so IsOpen reports the failure.
  return IsOpen();
}

bool File::CreateNew(const std::u16string& path, bool private_) {
  Close();
  // With O_EXCL, open fails with EEXIST when the name is taken. The umask narrows the mode
  // further.
  handle_ = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_ ? 0600 : 0666);
  return IsOpen();
}

FileIdentity File::Identity() const {
  FileIdentity id;
  struct stat st {};
  if (!IsOpen() || ::fstat(static_cast<int>(handle_), &st) != 0) return id;
  id.volume = static_cast<uint64_t>(st.st_dev), id.index = static_cast<uint64_t>(st.st_ino), id.known = true;
  return id;
}

int64_t File::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
    // A read cut short by a signal is retried; any other failure returns -1 with errno set.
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
      // A write of zero bytes sets no errno, so it is reported as a full disk.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
    written_ += static_cast<uint64_t>(n);
  }
  // Every few megabytes the disk starts on what was written, while the run
  // goes on making the rest.
  constexpr uint64_t kStride = 4 << 20;
  // After 5 MiB written from the start, started_ is 0, so bytes 0 to 5 MiB are queued and started_
  // becomes 5 MiB. The call does not wait, and its result is ignored.
  if (written_ - started_ >= kStride) {
    ::sync_file_range(static_cast<int>(handle_), static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
  return true;
}

bool File::Flush() { return ::fsync(static_cast<int>(handle_)) == 0; }

bool File::Close() {
  // The counts are reset even when nothing is open, and handle_ is marked closed even if close
  // fails.
  written_ = started_ = 0;
  if (!IsOpen()) return true;
  const int r = ::close(static_cast<int>(handle_));
  handle_ = kClosed;
  return r == 0;
}

bool MoveOver(const std::u16string& from, const std::u16string& to) {
  const std::string source = Native(from), target = Native(to);
  struct stat old {};
  // stat follows links, so the mode and owner come from the file being replaced. When there is no
  // target, both steps are skipped and the new file keeps its own.
  if (::stat(target.c_str(), &old) == 0) {
    // A private dictionary stays private. Handing the file back to its
    // owner needs the right to; without it the new file is the writer's.
    if (::chmod(source.c_str(), old.st_mode & 07777) != 0) return false;
    if (::chown(source.c_str(), old.st_uid, old.st_gid) != 0 && errno != EPERM) return false;
  }
  return ::rename(source.c_str(), target.c_str()) == 0;
}

void RemoveFile(const std::u16string& path) { ::unlink(Native(path).c_str()); }

bool IsAlreadyExists(SystemError error) { return error == EEXIST; }

std::string ReplaceErrorReason(SystemError error) { return FileErrorReason(error); }

uint32_t ProcessId() { return static_cast<uint32_t>(::getpid()); }
}  // namespace lorvane

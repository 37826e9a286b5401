// The handful of file operations the file routines need, as the platform
// offers them (Files_win.cpp, Files_posix.cpp). Failures come back as the
// system's error code; the words for the user are the file routines' own.
#pragma once

#include <cstdint>
#include <string>

#include "SystemMessage.h"

namespace lorvane {
struct FileStatus {
  bool exists = false;
  bool folder = false;
  // Its owner or its attributes say it must not be written.
  bool readOnly = false;
  uint64_t size = 0;
  SystemError error = 0;  // why it does not exist
};
FileStatus StatFile(const std::u16string& path);

// The folder a path lies in, in the platform's syntax ("." for a bare name).
std::u16string FolderOf(const std::u16string& path);
// The last part of a path: the file's name within its folder.
std::u16string FileNameOf(const std::u16string& path);
// Do two names within one folder name the same file (ignoring case on
// Windows, as its file systems do)?
bool SameFileName(const std::u16string& a, const std::u16string& b);

// Which file a path or an open file is, whatever its spelling: device and
// inode, or on Windows volume serial and file index (so case, short names,
// "..", hard links and symbolic links all come out as the same file).
struct FileIdentity {
  uint64_t volume = 0, index = 0;
  bool known = false;
  bool operator==(const FileIdentity& o) const { return known && o.known && volume == o.volume && index == o.index; }
};
FileIdentity IdentityOf(const std::u16string& path);

// The file a path names once symbolic links are followed (natively; Windows
// replaces a link's target itself). A link whose target is missing gives
// that target.
std::u16string FollowLinks(const std::u16string& path);

// One open file, closed on every path out of its owner.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }

  // For reading, shared with other readers; false with LastSystemError().
  bool OpenToRead(const std::u16string& path);
  // A new file that must not exist yet, readable by its owner only when
  // private; false with LastSystemError().
  bool CreateNew(const std::u16string& path, bool private_);
  bool IsOpen() const { return handle_ != kClosed; }

  // Up to size bytes; 0 at the end; -1 on failure (LastSystemError()).
  int64_t Read(char* buffer, size_t size);
  bool Rewind();
  // All of them, or false (LastSystemError()).
  bool Write(const char* bytes, size_t size);
  // What was written reaches the disk.
  bool Flush();
  bool Close();
  FileIdentity Identity() const;

 private:
  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
  // Written, and handed to the disk so far (natively: Flush then waits for
  // the rest only).
  uint64_t written_ = 0, started_ = 0;
};

// Puts from in place of to, replacing it, in one step. A replaced file's
// permissions and owner (natively) or attributes and access rules (Windows)
// go over to the new one.
bool MoveOver(const std::u16string& from, const std::u16string& to);
void RemoveFile(const std::u16string& path);
bool IsAlreadyExists(SystemError error);
// Why a replacement was refused, in the user's words.
std::string ReplaceErrorReason(SystemError error);
uint32_t ProcessId();
}  // namespace lorvane

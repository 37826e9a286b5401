/*
 * Reads a word list whole and replaces a dictionary file by renaming a finished copy over it,
 * turning every error into a Failure with a message. ReadFileBytes checks existence, kind and size
 * with stat before it opens, then reads in a loop that retries EINTR and keeps what is there if
 * the file shrinks. ReplaceFileBytes checks the target and its folder, creates a new temporary
 * file beside the target, writes and fsyncs it, then renames it over the target, unlinking the
 * temporary file on each failure after it exists. Fd closes its descriptor when it leaves scope.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include "Failure.h"
#include "Functions.h"
#include "TextUtf8.h"

namespace {
const char kWordList[] = "词条文件 ";
const char kDictionary[] = "辞典文件 ";

// Common errno values get short texts of their own; any other falls back to strerror's text.
std::string Reason(int error) {
  switch (error) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有访问权限";
    case EISDIR: return "这是一个文件夹";
    case ENOSPC: return "磁盘空间不足";
    case EROFS: return "磁盘是只读的";
    case EFBIG: return "文件太大";
    default: return std::strerror(error);
  }
}

// Closes on every path out of the routine.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  // Setting fd_ to -1 makes the destructor's later call a no-op, and returning close's result lets
  // a caller report a failed close.
  int Close() {
    const int r = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// The folder whose existence is checked: "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt"
// gives ".".
std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string ReadFileBytes(const std::u16string& path16) {
  const std::string path = Utf16ToUtf8(path16);
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) throw Failure("找不到词条文件 " + path);
  if (S_ISDIR(st.st_mode)) throw Failure("无法打开" + std::string(kWordList) + path + "：这是一个文件夹");
  // An empty file has no bytes to hold: the buffer's index range is empty.
  if (st.st_size == 0) throw Failure(EmptyDescription(path));
  const auto size = static_cast<uint64_t>(st.st_size);
  // The size is checked before any allocation, so an oversized list fails here and never reaches
  // the resize below.
  if (size > LargestWordList()) throw Failure(TooLargeDescription(path, size));
  RunWordListRaceHook(path16);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw Failure("无法打开" + std::string(kWordList) + path + "：" + Reason(errno));
  std::string bytes;
  try {
    // A failed allocation surfaces as bad_alloc and is reported as a Failure that names the size.
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw Failure("内存不足，无法读取" + std::string(kWordList) + path + "（" + std::to_string(size) + " 字节）");
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), &bytes[done], bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure("读取" + std::string(kWordList) + path + " 失败：" + Reason(errno));
    if (n == 0) break;  // shrank meanwhile: keep what is there
    done += static_cast<size_t>(n);
  }
  // Emptied between the size check and the read.
  if (done == 0) throw Failure(EmptyDescription(path));
  bytes.resize(done);
  return bytes;
}

void ReplaceFileBytes(const std::u16string& path16, std::string_view bytes) {
  const std::string path = Utf16ToUtf8(path16);
  if (path.empty()) throw Failure("没有指定要写入的辞典文件");
  const std::string cannot = "无法写入" + std::string(kDictionary) + path + "：";
  struct stat st{};
  // A missing target skips these checks, because the rename creates it.
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw Failure(cannot + "这是一个文件夹");
    // Replacing by rename needs only the folder's permission; a file its
    // owner made read-only must stay as it is.
    if ((st.st_mode & S_IWUSR) == 0) throw Failure(cannot + "文件是只读的");
    if (::access(path.c_str(), W_OK) != 0) throw Failure(cannot + (errno == EACCES ? "文件是只读的" : Reason(errno)));
  }
  const std::string folder = Folder(path);
  struct stat dir{};
  if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    throw Failure(cannot + "文件夹 " + folder + " 不存在");

  // Shared by every call and thread. With the pid, it gives names like "x.dic.1234-0.tmp", and
  // O_EXCL refuses a name that already exists. On EEXIST the loop tries the next number, up to 100
  // times; any other error stops at once.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) throw Failure(cannot + Reason(errno));
  }
  if (fd < 0) throw Failure(cannot + "无法创建临时文件");
  Fd file(fd);
  // Closes the file, removes the temporary file and throws, so no code after a call to it runs.
  auto fail = [&](const std::string& what, int error) {
    file.Close();
    ::unlink(temp.c_str());
    throw Failure(what + Reason(error));
  };
  const std::string writeFailed = "写入" + std::string(kDictionary) + path + " 失败：";
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that stores zero bytes is reported as ENOSPC.
    if (n <= 0) fail(writeFailed, n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  // The data reaches the disk before the target's name points at it.
  if (::fsync(file.get()) != 0) fail(writeFailed, errno);
  // Close has already run, so errno is saved before unlink can change it.
  if (file.Close() != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw Failure(writeFailed + Reason(error));
  }
  // rename swaps the target for the finished file in one step within the folder; if it fails, the
  // target is left as it was.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw Failure("无法替换" + std::string(kDictionary) + path + "：" + Reason(error));
  }
}

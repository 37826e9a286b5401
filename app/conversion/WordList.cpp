/*
 * Reads a word list in fixed-size pieces from a byte source, either a file or an in-memory copy.
 * Construction clamps the piece size, then reads ahead until the encoding is decided. It then
 * rewinds, so each pass of Next starts at byte zero with a fresh decoder and skips the mark. Next
 * appends the decoded text to the caller's string, with one last call that flushes the decoder.
 */
#include "WordList.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Failure.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
const char kWordList[] = "词条文件 ";

// The failure of a word-list file without bytes.
std::string EmptyDescription(const std::string& path) {
  return "词条文件 " + path + " 是空的（0 字节），没有可读取的内容";
}
}  // namespace

// The byte source behind a WordList. Read and Rewind let the list make its sniffing pass and then
// its reading passes over the same bytes.
class WordListSource {
 public:
  explicit WordListSource(std::string emptyDescription) : empty_(std::move(emptyDescription)) {}
  virtual ~WordListSource() = default;
  // Up to size bytes, 0 at the end; throws on failure.
  virtual size_t Read(char* buffer, size_t size) = 0;
  virtual void Rewind() = 0;
  virtual uint64_t Size() const = 0;
  virtual FileIdentity Identity() const { return {}; }
  // The failure of a list without bytes.
  const std::string& EmptyDescription() const { return empty_; }

 private:
  std::string empty_;
};

namespace {
// One hook for the whole process, kept in a function-local static and set by SetWordListRaceHook.
std::function<void(const std::u16string&)>& WordListRaceHook() {
  static std::function<void(const std::u16string&)> hook;
  return hook;
}

class FileSource : public WordListSource {
 public:
  // The size is the one StatFile gave to OpenFile and is not measured again here. A failed open
  // throws a description that names the path.
  FileSource(const std::u16string& path, uint64_t size)
      : WordListSource(lorvane::EmptyDescription(Utf16ToUtf8(path))), path_(Utf16ToUtf8(path)), size_(size) {
    if (!file_.OpenToRead(path))
      throw Failure("无法打开" + std::string(kWordList) + path_ + "：" + FileErrorReason(LastSystemError()));
  }
  size_t Read(char* buffer, size_t size) override {
    const int64_t n = file_.Read(buffer, size);
    if (n < 0) Fail();
    return static_cast<size_t>(n);
  }
  void Rewind() override {
    if (!file_.Rewind()) Fail();
  }
  uint64_t Size() const override { return size_; }
  FileIdentity Identity() const override { return file_.Identity(); }

 private:
  [[noreturn]] void Fail() {
    throw Failure("读取" + std::string(kWordList) + path_ + " 失败：" + FileErrorReason(LastSystemError()));
  }
  std::string path_;
  uint64_t size_;
  File file_;
};

class MemorySource : public WordListSource {
 public:
  MemorySource(std::string bytes, std::string emptyDescription)
      : WordListSource(std::move(emptyDescription)), bytes_(std::move(bytes)) {}
  size_t Read(char* buffer, size_t size) override {
    // at_ never passes the end, so the subtraction cannot wrap. At the end n is 0, which WordList
    // takes as the end of the list.
    const size_t n = std::min(size, bytes_.size() - at_);
    std::copy_n(bytes_.data() + at_, n, buffer);
    at_ += n;
    return n;
  }
  void Rewind() override { at_ = 0; }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
  size_t at_ = 0;
};
}  // namespace

WordList WordList::OpenFile(const std::u16string& path16, size_t piece) {
  const std::string path = Utf16ToUtf8(path16);
  const FileStatus status = StatFile(path16);
  if (!status.exists) throw Failure("找不到词条文件 " + path);
  if (status.folder) throw Failure("无法打开" + std::string(kWordList) + path + "：这是一个文件夹");
  // An empty file has no bytes to read: the buffer's index range is empty.
  if (status.size == 0) throw Failure(EmptyDescription(path));
  // This runs after the checks above and before the open, so a file that vanishes here fails in
  // FileSource's constructor.
  if (WordListRaceHook()) WordListRaceHook()(path16);
  return WordList(std::make_unique<FileSource>(path16, status.size), piece);
}

WordList WordList::FromBytes(std::string bytes, const std::string& emptyDescription, size_t piece) {
  return WordList(std::make_unique<MemorySource>(std::move(bytes), emptyDescription), piece);
}

WordList::WordList(std::unique_ptr<WordListSource> source, size_t piece)
    : source_(std::move(source)), total_(source_->Size()) {
  // A short list needs no more than its own size (and one byte to see the end).
  piece_ = static_cast<size_t>(std::min<uint64_t>(std::max<size_t>(piece, 1), total_ + 1));
  buffer_.resize(piece_);
  // The encoding's own pass, as far as it needs to go.
  EncodingSniffer sniffer;
  uint64_t seen = 0;
  while (!sniffer.Decided()) {
    const size_t n = source_->Read(buffer_.data(), piece_);
    if (n == 0) break;
    seen += n;
    sniffer.Feed(std::string_view(buffer_.data(), n));
  }
  // Emptied since its size was taken, or nothing on standard input.
  if (seen == 0) throw Failure(source_->EmptyDescription());
  // Besides the encoding, this fills markSize_, the mark length that Next removes at the start of
  // each pass.
  encoding_ = sniffer.Finish(markSize_);
  Rewind();
}

WordList::WordList(WordList&&) noexcept = default;
WordList& WordList::operator=(WordList&&) noexcept = default;
WordList::~WordList() = default;

void WordList::Rewind() {
  source_->Rewind();
  // A fresh decoder drops any partial character left from the previous pass. Setting read_ back to
  // 0 makes Next skip the mark again.
  decoder_ = WordListDecoder(encoding_);
  done_ = false;
  read_ = 0;
}

FileIdentity WordList::Identity() const { return source_->Identity(); }

bool WordList::Next(std::u16string& out) {
  if (done_) return false;
  const size_t n = source_->Read(buffer_.data(), piece_);
  if (n == 0) {
    // This last call flushes what the decoder holds and still returns true; only the call after it
    // returns false.
    decoder_.Finish(out);
    done_ = true;
    return true;
  }
  std::string_view bytes(buffer_.data(), n);
  // The mark is no text; it may straddle pieces as small as a byte.
  if (read_ < markSize_) bytes.remove_prefix(std::min<size_t>(n, static_cast<size_t>(markSize_ - read_)));
  read_ += n;
  decoder_.Feed(bytes, out);
  return true;
}

std::u16string ReadFileText(const std::u16string& path) {
  WordList list = WordList::OpenFile(path);
  std::u16string text;
  // Next appends to text, so this loop gathers the whole list.
  while (list.Next(text)) {
  }
  return text;
}

std::u16string DecodeWordList(std::string_view bytes) {
  // Empty bytes return here, so FromBytes never throws its blank failure text.
  if (bytes.empty()) return {};
  WordList list = WordList::FromBytes(std::string(bytes), "");
  std::u16string text;
  while (list.Next(text)) {
  }
  return text;
}

void SetWordListRaceHook(std::function<void(const std::u16string& path)> hook) { WordListRaceHook() = std::move(hook); }
}  // namespace lorvane

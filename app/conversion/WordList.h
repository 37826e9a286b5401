// The first stage of the conversion: a word list read piece by piece, so a
// list of any size takes a bounded amount of memory. Failures carry a
// description naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Files.h"
#include "ListEncoding.h"

namespace lorvane {
// Where a word list's bytes come from (a file, or memory).
class WordListSource;

// A word list being read: its encoding decided on opening, then its text
// piece by piece.
class WordList {
 public:
  static constexpr size_t kDefaultPiece = 1 << 20;

  // Opens the file and decides its encoding. Fails when the file does not
  // exist, is empty (0 bytes), is a folder, or cannot be opened or read.
  static WordList OpenFile(const std::u16string& path, size_t piece = kDefaultPiece);
  // A list already in memory (standard input); emptyDescription is the
  // failure when it has no bytes.
  static WordList FromBytes(std::string bytes, const std::string& emptyDescription, size_t piece = kDefaultPiece);

  WordList(WordList&&) noexcept;
  WordList& operator=(WordList&&) noexcept;
  ~WordList();

  // The next piece of text, appended to out; false once all was read.
  bool Next(std::u16string& out);
  // Back to the start, for another pass.
  void Rewind();
  // Which file the list is; unknown for standard input.
  FileIdentity Identity() const;
  // Bytes read so far and in all (0 when unknown), for progress.
  uint64_t BytesRead() const { return read_; }
  uint64_t TotalBytes() const { return total_; }

 private:
  WordList(std::unique_ptr<WordListSource> source, size_t piece);

  std::unique_ptr<WordListSource> source_;
  size_t piece_;
  std::string buffer_;
  ListEncoding encoding_ = ListEncoding::Ansi;
  size_t markSize_ = 0;
  WordListDecoder decoder_{ListEncoding::Ansi};
  bool done_ = false;
  uint64_t read_ = 0, total_ = 0;
};

// The whole word list at once (tests, small lists): OpenFile, all pieces.
std::u16string ReadFileText(const std::u16string& path);
// The bytes of a whole list decoded as a file of them would be.
std::u16string DecodeWordList(std::string_view bytes);

// Tests only: called by OpenFile between the size check and the open, with
// the path, so that a test can make the file vanish or change there. Empty
// (the default) in the program.
void SetWordListRaceHook(std::function<void(const std::u16string& path)> hook);
}  // namespace lorvane

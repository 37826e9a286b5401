// The file routines: word lists in, dictionaries out. A word list is read
// piece by piece, so a list of any size takes a bounded amount of memory; a
// dictionary is written piece by piece to a temporary file beside it, which
// replaces it only once complete. Failures carry a description naming the
// file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"

// How a word list's bytes become text: a UTF-8 or UTF-16 (LE/BE) byte-order
// mark decides; without one, a head whose bytes plainly say UTF-16 (NULs in
// every other byte, on one side, and text that is mostly ASCII or CJK) is
// UTF-16; bytes that cannot be UTF-8 are ANSI. Bytes that are valid UTF-8
// with multi-byte sequences are UTF-8 unless the ANSI reading is clearly the
// more plausible text, judged by how many of each reading's characters are
// common ones: short GBK lists are often valid UTF-8 (说 alone is CB B5,
// U+02F5), where they read as lone letters of other scripts.
enum class ListEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// Makes that decision from the bytes given piece by piece. A mark or bytes
// that cannot be UTF-8 decide at once; otherwise it takes the whole list.
class EncodingSniffer {
 public:
  void Feed(std::string_view bytes);
  bool Decided() const { return decided_; }
  // After the last piece (or once decided): the encoding and the length of
  // its byte-order mark.
  ListEncoding Finish(size_t& markSize);

 private:
  static constexpr size_t kHead = 4096;
  void Decide(ListEncoding encoding, size_t markSize);
  void TakeHead();
  std::string head_;  // the first bytes, until they have been looked at
  bool pastHead_ = false;
  bool decided_ = false;
  ListEncoding encoding_ = ListEncoding::Ansi;
  size_t markSize_ = 0;
  std::string utf8Tail_, ansiTail_;
  std::u16string scratch_;
  bool utf8Valid_ = true, multiByte_ = false, ansiValid_ = true;
  // Each reading's first kScored characters beyond ASCII, and their sum of
  // +1 for a common one, 0 for a possible one, -1 for an unlikely one.
  static constexpr uint64_t kScored = 1 << 16;
  void ScoreUtf8(char32_t c);
  void ScoreAnsi(std::u16string_view text);
  // The ANSI reading's characters are the more common ones.
  bool AnsiAhead() const;
  uint64_t utf8Chars_ = 0, ansiChars_ = 0;
  int64_t utf8Score_ = 0, ansiScore_ = 0;
  bool ansiLost_ = false;                // behind once both were scored: no longer decoded
  char32_t previous_ = 0, pending_ = 0;  // pending_: a letter whose next neighbour decides
};

// Decodes a list's bytes (after its mark) piece by piece; pieces cut
// anywhere give the same text as the whole.
class WordListDecoder {
 public:
  explicit WordListDecoder(ListEncoding encoding) : encoding_(encoding) {}
  void Feed(std::string_view bytes, std::u16string& out) { Decode(bytes, false, out); }
  void Finish(std::u16string& out) { Decode({}, true, out); }

 private:
  void Decode(std::string_view bytes, bool final, std::u16string& out);
  ListEncoding encoding_;
  std::string carry_;
};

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

// Where a dictionary's bytes go as they are made. A failed write is kept
// and reported by Commit, so the caller may stop early.
class DictionarySink {
 public:
  virtual ~DictionarySink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual bool Failed() const = 0;
  // Puts the dictionary in place; throws the first failure.
  virtual void Commit() = 0;
  // Refuses, before anything is written, to be the word list itself.
  virtual void MustNotBe(const FileIdentity&) const {}
};

// The dictionary file: bytes go to a temporary file beside it, which
// replaces it on Commit, keeping the old file's permissions; destroyed before
// that, the temporary file goes and the old dictionary stays as it was. A
// symbolic link is followed: its target is replaced, the link stays. Made
// only for a path that can be written: fails before writing anything when
// the path is empty, its folder is missing, or it names a read-only file or
// a folder. Any other file a run writes (the review list) goes the same way;
// role names it in messages.
class DictionaryFile : public DictionarySink {
 public:
  explicit DictionaryFile(std::u16string path, std::string role = "辞典文件");
  ~DictionaryFile() override;
  void Write(std::string_view bytes) override;
  bool Failed() const override { return failed_; }
  void Commit() override;
  void MustNotBe(const FileIdentity& list) const override;

 private:
  friend void RemoveUnfinishedDictionaries();
  // Closes and removes the temporary file.
  void Discard();
  void Unregister();
  // As named, and the file that gets replaced once links are followed.
  std::u16string named_, path_, temp_;
  std::string role_;
  File file_;
  bool failed_ = false;
  SystemError error_ = 0;
};

// A file a run reads or writes, and its role in the user's words
// ("词条文件").
struct RunFile {
  std::string role;
  std::u16string path;
  bool written = false;
};

// Refuses, with a Failure naming both by their roles, a run in which a file
// it writes is one it reads or another it writes, under any name: the same
// path, another spelling, a hard or a symbolic link, another case where
// names ignore it. Called before anything is written.
void CheckRunFiles(const std::vector<RunFile>& files);

// Removes the temporary files of dictionaries still being written, for a
// program that ends in the middle of a run.
void RemoveUnfinishedDictionaries();

// The whole word list at once (tests, small lists): OpenFile, all pieces.
std::u16string ReadFileText(const std::u16string& path);
// The bytes of a whole list decoded as a file of them would be.
std::u16string DecodeWordList(std::string_view bytes);

// Writes text in the ANSI code page, without a byte-order mark and without
// adding a line break, through a DictionaryFile. lost, when given, receives
// how many characters the code page lacks (written as '?').
void WriteFileText(const std::u16string& path, const std::u16string& text, size_t* lost = nullptr);

// Tests only: called by OpenFile between the size check and the open, with
// the path, so that a test can make the file vanish or change there. Empty
// (the default) in the program.
void SetWordListRaceHook(std::function<void(const std::u16string& path)> hook);

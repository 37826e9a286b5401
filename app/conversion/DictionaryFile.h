// Where a dictionary's bytes go: a sink, and the dictionary file written
// piece by piece to a temporary file beside it, which replaces it only once
// complete. Failures carry a description naming the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"

namespace lorvane {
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

// Writes text in the ANSI code page, without a byte-order mark and without
// adding a line break, through a DictionaryFile. lost, when given, receives
// how many characters the code page lacks (written as '?').
void WriteFileText(const std::u16string& path, const std::u16string& text, size_t* lost = nullptr);
}  // namespace lorvane

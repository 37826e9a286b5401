/*
 * Writes a dictionary into a temporary file beside its target, and that file replaces the target
 * only on Commit. The constructor checks the path and creates a uniquely named temporary file. It
 * then registers the object in a list guarded by a mutex, so that RemoveUnfinishedDictionaries can
 * remove the temporary files of a run that ends early. Write records the first failure without
 * throwing, and Commit reports it. CheckRunFiles refuses a set of run files in which a written
 * file is the same as another file.
 */
#include "DictionaryFile.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "AnsiCodePage.h"
#include "Failure.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// The dictionaries being written, so that a program ending mid-run can
// remove their temporary files.
std::mutex gUnfinishedMutex;
// A function-local static, so the list exists on first use.
std::vector<DictionaryFile*>& Unfinished() {
  static std::vector<DictionaryFile*> files;
  return files;
}
}  // namespace

DictionaryFile::DictionaryFile(std::u16string path16, std::string role)
    : named_(std::move(path16)), path_(FollowLinks(named_)), role_(std::move(role)) {
  const std::string path = Utf16ToUtf8(named_);
  if (path.empty()) throw Failure("没有指定要写入的" + role_);
  const std::string cannot = "无法写入" + role_ + " " + path + "：";
  const FileStatus target = StatFile(path_);
  if (target.exists && target.folder) throw Failure(cannot + "这是一个文件夹");
  if (target.exists && target.readOnly) throw Failure(cannot + "文件是只读的");
  const std::u16string folder = FolderOf(path_);
  const FileStatus there = StatFile(folder);
  // The target's folder must already exist; it is never created.
  if (!there.exists || !there.folder) throw Failure(cannot + "文件夹 " + Utf16ToUtf8(folder) + " 不存在");

  static std::atomic<unsigned> counter{0};
  // Names look like "dict.txt.1234-0.tmp": the process id, then a counter shared by every
  // DictionaryFile in the process.
  const std::u16string stem = path_ + u"." + Utf8ToUtf16(std::to_string(ProcessId())) + u"-";
  // Up to 100 names are tried: a name that already exists moves on to the next counter value, and
  // any other error fails at once.
  for (int attempt = 0; !file_.IsOpen() && attempt < 100; ++attempt) {
    temp_ = stem + Utf8ToUtf16(std::to_string(counter++)) + u".tmp";
    // Replacing a dictionary, nobody but its owner reads the new one until
    // it takes the old one's permissions.
    if (file_.CreateNew(temp_, target.exists)) break;
    const SystemError error = LastSystemError();
    if (!IsAlreadyExists(error)) throw Failure(cannot + FileErrorReason(error));
  }
  if (!file_.IsOpen()) throw Failure(cannot + "无法创建临时文件");
  std::lock_guard<std::mutex> lock(gUnfinishedMutex);
  Unfinished().push_back(this);
}

DictionaryFile::~DictionaryFile() {
  // Unregistered first, so RemoveUnfinishedDictionaries cannot reach an object being destroyed.
  Unregister();
  Discard();
}

void DictionaryFile::Discard() {
  // An empty temp_ means it was already committed or discarded, so calling Discard twice is
  // harmless.
  if (temp_.empty()) return;
  file_.Close();
  RemoveFile(temp_);
  temp_.clear();
}

void DictionaryFile::Unregister() {
  std::lock_guard<std::mutex> lock(gUnfinishedMutex);
  auto& files = Unfinished();
  files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

void DictionaryFile::MustNotBe(const FileIdentity& list) const {
  if (IdentityOf(path_) == list)
    throw Failure("无法写入" + role_ + " " + Utf16ToUtf8(named_) + "：这就是词条文件本身，写入会毁掉词条");
}

void DictionaryFile::Write(std::string_view bytes) {
  // After the first failure later writes are ignored, and error_ keeps that first cause for
  // Commit.
  if (failed_ || file_.Write(bytes.data(), bytes.size())) return;
  failed_ = true;
  error_ = LastSystemError();
}

void DictionaryFile::Commit() {
  const std::string path = Utf16ToUtf8(named_);
  // Data must be flushed and the file closed before it can be moved over the target.
  if (!failed_ && (!file_.Flush() || !file_.Close())) {
    failed_ = true;
    error_ = LastSystemError();
  }
  if (failed_) {
    Discard();
    throw Failure("写入" + role_ + " " + path + " 失败：" + FileErrorReason(error_));
  }
  // Replaces the target that links lead to, not the link itself.
  if (!MoveOver(temp_, path_)) {
    const SystemError error = LastSystemError();
    Discard();
    throw Failure("无法替换" + role_ + " " + path + "：" + ReplaceErrorReason(error));
  }
  // Cleared so that the destructor's Discard does not remove the file just put in place.
  temp_.clear();
  Unregister();
}

namespace {
// Where a path leads: the file, or for one not made yet its folder and name.
struct FileSpot {
  FileIdentity file, folder;
  std::u16string name;
};

FileSpot SpotOf(const std::u16string& path) {
  const std::u16string target = FollowLinks(path);
  FileSpot spot;
  spot.file = IdentityOf(target);
  // For a file not made yet, the folder's identity and the name are kept instead.
  if (!spot.file.known) spot.folder = IdentityOf(FolderOf(target)), spot.name = FileNameOf(target);
  return spot;
}
}  // namespace

void CheckRunFiles(const std::vector<RunFile>& files) {
  std::vector<FileSpot> spots;
  for (const RunFile& file : files) spots.push_back(SpotOf(file.path));
  for (size_t i = 0; i < files.size(); ++i) {
    // Only a written file can clash; inputs are checked only against written files.
    if (!files[i].written) continue;
    for (size_t j = 0; j < files.size(); ++j) {
      // Two written files once, as the later one.
      if (j == i || (files[j].written && j > i)) continue;
      const FileSpot &a = spots[i], &b = spots[j];
      bool same = a.file == b.file;
      // A file to be made clashes only with another to be made; a missing
      // input fails on its own when it is read.
      if (!a.file.known && !b.file.known && files[j].written)
        same = a.folder == b.folder && SameFileName(a.name, b.name);
      if (!same) continue;
      // The other path is named only when its text differs from this one.
      const std::string other = files[j].path == files[i].path ? "" : " " + Utf16ToUtf8(files[j].path) + " ";
      throw Failure("无法写入" + files[i].role + " " + Utf16ToUtf8(files[i].path) + "：这就是" + files[j].role + other +
                    "本身，" + (files[j].written ? "两者不能是同一个文件" : "写入会毁掉它"));
    }
  }
}

void RemoveUnfinishedDictionaries() {
  std::lock_guard<std::mutex> lock(gUnfinishedMutex);
  // Holds the lock while discarding, so no file registers or unregisters meanwhile.
  for (DictionaryFile* file : Unfinished()) file->Discard();
}

void WriteFileText(const std::u16string& path, const std::u16string& text, size_t* lost) {
  // Written through a temporary file and committed at once; a failure throws from Commit.
  DictionaryFile file(path);
  file.Write(TextToAnsi(text, lost));
  file.Commit();
}
}  // namespace lorvane

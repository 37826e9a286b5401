// Scaffolding shared by the conversion tests: a fresh folder per test, file
// bytes in and out, and the texts of the cases.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConvertHost.h"

namespace fs = std::filesystem;

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / fs::u8path(name); }
  // The names of the files in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  fs::path path_;
};

std::u16string U16(const fs::path& path);
void WriteBytes(const fs::path& path, const std::string& bytes);
std::string ReadBytes(const fs::path& path);
void MakeReadOnly(const fs::path& path);

// A parameterised case's test name: the case's why.
struct WhyName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.why;
  }
};

// The failure's description, or "" when the call succeeds (a Failure is a
// runtime_error, whichever namespace it is in).
template <typename F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
  return "";
}

// A path under folder, one part at a time; no parts: the empty path.
fs::path Under(const TempFolder& folder, const std::vector<std::string>& parts);
// text with each $ made path and each % the folder's path and a separator,
// as the descriptions of failures name them.
std::string Described(std::string text, const TempFolder& folder, const fs::path& path);

// text in UTF-16, big- or little-endian, after its byte-order mark or not.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool mark = false);
std::string Repeated(const std::string& text, size_t times);
std::u16string Repeated(const std::u16string& text, size_t times);

// GBK bytes of a few words, spelled out so the sources stay UTF-8.
inline const std::string kZhongGuo = "\xD6\xD0\xB9\xFA";  // 中国
inline const std::string kCiYu = "\xB4\xCA\xD3\xEF";      // 词语

#ifndef _WIN32
// RLIMIT_FSIZE (with SIGXFSZ ignored) for this process and the programs it
// starts, until the result goes.
std::shared_ptr<void> LimitFileSize(uint64_t bytes);
#endif

// The time every scripted window gives the run.
inline const std::u16string kNow = u"2026-12-13 01:23:45";

// The window as the conversion run sees it, with the separator dialog's
// answer and the input between words scripted.
class ScriptedWindow : public lorvane::ConvertHost {
 public:
  // The status line as the run left it.
  const std::u16string& Status() const { return statuses.back(); }

  std::u16string inPath, outPath;
  // The dialog's answer at the next showing; nullopt: closed without OK.
  std::optional<std::u16string> confirm = u"\r\n";
  std::vector<std::u16string> statuses;
  int shows = 0;
  // Called from HandleWaitingInput when input is waiting after word index.
  size_t inputAtWord = static_cast<size_t>(-1);
  std::function<void()> onMessages;

  void SetStatus(const std::u16string& text) override { statuses.push_back(text); }
  std::u16string InPath() override { return inPath; }
  std::u16string OutPath() override { return outPath; }
  std::optional<std::u16string> AskSeparator() override {
    ++shows;
    return confirm;
  }
  void HandleWaitingInput() override {
    if (polls++ == inputAtWord && onMessages) onMessages();
  }
  std::u16string NowText() override { return kNow; }

 private:
  size_t polls = 0;
};

// The window's status lines, stage by stage, with the default profile.
inline const std::u16string kStage1 = u"[1/4]正在打开词条文件";
inline const std::u16string kStage2 = u"[2/4]正在生成Google辞典格式文件内容";
inline const std::u16string kStage3 = u"[3/4]正在写入Google辞典文件";
inline const std::u16string kDone = u"[4/4]成功写入Google辞典文件(" + kNow + u")";

// The window's run from in to out, confirming CR LF; its status lines.
std::vector<std::u16string> RunWindow(const fs::path& in, const fs::path& out);

// Runs a program with its standard streams from and to files; returns its
// exit status.
int RunProgram(const fs::path& program, const std::vector<std::u16string>& args, const fs::path& in,
               const fs::path& out, const fs::path& err);

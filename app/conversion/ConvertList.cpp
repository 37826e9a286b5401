#include "ConvertList.h"

#include <new>
#include <stdexcept>

#include "Dictionary.h"
#include "Failure.h"
#include "Functions.h"
#include "TextUtf8.h"

namespace {
class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { flag_ = false; }

 private:
  bool& flag_;
};

void Run(ConvertHost& host, RunState& state, const SyllableSource& source) {
  state.sourceText.clear();
  host.SetStatus(u"[1/4]正在打开词条文件");
  const std::u16string inPath = host.InPath();
  if (!inPath.empty()) state.sourceText = ReadFileText(inPath);

  // Centre the separator dialog horizontally over the window (twips).
  const float left = host.WindowLeft();
  const float width = host.WindowOuterWidth();
  const float dialogWidth = host.DialogOuterWidth();
  host.MoveDialogLeft((width - dialogWidth) / 2.0f + left);
  host.ShowDialogModal();

  host.SetStatus(u"[2/4]正在生成Google辞典格式文件内容");
  state.words = Split(state.sourceText, host.ChosenSep());
  if (state.words.empty())
    throw Failure(kNoWordsDescription);
  const size_t count = state.words.size();
  std::vector<std::u16string> annotations(count);
  state.lines.assign(count, std::u16string());
  for (size_t i = 0; i < count; ++i) {
    annotations[i] = GetPY(state.words[i], source);
    state.lines[i] = DictionaryLine(state.words[i], annotations[i]);
    // Keeps the window live; a click on GO in here is ignored (state.running).
    if (host.InputPending()) host.HandlePendingMessages();
  }
  state.dictionaryText = JoinLines(state.lines);

  host.SetStatus(u"[3/4]正在写入Google辞典文件");
  WriteFileText(host.OutPath(), state.dictionaryText);
  host.SetStatus(u"[4/4]成功写入Google辞典文件(" + host.NowText() + u")");
}
}  // namespace

void ConvertList(ConvertHost& host, RunState& state) { ConvertList(host, state, HalvikSyllables()); }

void ConvertList(ConvertHost& host, RunState& state, const SyllableSource& source) {
  if (state.running) return;
  RunningFlag running(state.running);
  std::string description;
  try {
    Run(host, state, source);
    return;
  } catch (const Failure& failure) {
    description = failure.what();
  } catch (const std::bad_alloc&) {
    description = "内存不足";
  } catch (const std::length_error&) {
    description = kTooMuchText;
  } catch (const std::exception& other) {
    description = std::string("内部错误：") + other.what();
  }
  host.SetStatus(u"产出错误: " + Utf8ToUtf16(description) + u"(" + host.NowText() + u")");
}

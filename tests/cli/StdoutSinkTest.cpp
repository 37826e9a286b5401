// The dictionary on standard output: its bytes into a file or a pipe, text
// on a terminal, and a failed write a failed run.
#include "StdoutSink.h"

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "Failure.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
TEST(StdoutSink, StandardStreamsAndGoogleTsv) {
  TempFolder folder;
  const std::string list = kZhongGuo + "\r\n" + kCiYu + "\r\nab\r\n";
  Result r = Cli(folder, {u"-s", u"enter", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kZhongGuo + " zhong guo\r\n" + kCiYu + " ci yu\r\nab  \r\n");
  r = Cli(folder, {u"--profile", u"google-tsv", u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kZhongGuo + "\t1\tzhong guo\r\n" + kCiYu + "\t1\tci yu\r\n");
  EXPECT_NE(r.err.find(u"1 个词含有没有拼音的字符，未写入：第 3 行。"), std::u16string::npos) << Utf16ToUtf8(r.err);
}

// Standard streams in memory: a terminal or not, and writes that fail.
class MemoryIo : public CliIo {
 public:
  MemoryIo(bool terminal, bool writesFail) : terminal_(terminal), writesFail_(writesFail) {}
  std::string bytes;
  std::u16string shown, told;
  std::string ReadStdin() override { return kZhongGuo + "\n" + kCiYu; }
  bool WriteStdout(std::string_view b) override {
    bytes.append(b);
    return !writesFail_;
  }
  void Tell(const std::u16string& line) override { told += line + u"\n"; }
  bool Show(const std::u16string& text) override {
    shown += text;
    return !writesFail_;
  }
  bool OutputIsTerminal() override { return terminal_; }

 private:
  bool terminal_, writesFail_;
};

// A dictionary written to a terminal is shown as text; to a file or a pipe
// it goes as its bytes (the case above).
TEST(StdoutSink, ShowsTheDictionaryAsTextOnATerminal) {
  MemoryIo terminal(true, false);
  EXPECT_EQ(RunCli({u"-", u"-"}, terminal), 0);
  EXPECT_EQ(terminal.bytes, "");
  EXPECT_EQ(terminal.shown, u"中国 zhong guo\r\n词语 ci yu");
}

// A full disk or a closed pipe: the run fails, saying so, whatever comes.
class StdoutSinkFails : public testing::TestWithParam<bool> {};

TEST_P(StdoutSinkFails, AndTheRunWithIt) {
  MemoryIo io(GetParam(), true);
  EXPECT_EQ(RunCli({u"-", u"-"}, io), 1);
  EXPECT_NE(io.told.find(u"lorvane-cli: 产出错误: 写入标准输出失败"), std::u16string::npos) << Utf16ToUtf8(io.told);
  EXPECT_EQ(io.told.find(u"共 "), std::u16string::npos) << Utf16ToUtf8(io.told);
}

INSTANTIATE_TEST_SUITE_P(Outputs, StdoutSinkFails, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Terminal" : "Pipe"; });

// Once a write fails, nothing more is written, and Commit says so.
TEST(StdoutSink, StopsAtTheFirstFailedWrite) {
  MemoryIo io(false, true);
  StdoutSink sink(io);
  sink.Write("a");
  EXPECT_TRUE(sink.Failed());
  sink.Write("b");
  EXPECT_EQ(io.bytes, "a");
  EXPECT_THROW(sink.Commit(), Failure);
}
}  // namespace
}  // namespace lorvane

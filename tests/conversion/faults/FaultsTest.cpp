// Faults around the files a conversion touches, each met twice: by the
// window's run (its status line) and by lorvane-cli (its message and exit
// status). In every case the text says what failed, the previous dictionary
// is left as it was and no temporary file stays behind; word lists that are
// odd but readable convert to the bytes their rows give.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AnsiCodePage.h"
#include "ConvertList.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "FaultSupport.h"
#include "HalvikBinding.h"
#include "ListEncoding.h"
#include "TestSupport.h"
#include "TextUtf8.h"
#include "WordList.h"

using namespace lorvane;

namespace {
const std::string kPrevious = "previous dictionary\r\n";
const std::string zg = kZhongGuo, cy = kCiYu;

#ifdef _WIN32
const char kCli[] = "lorvane-cli.exe";
// Messages to a redirected stream come in the ANSI code page, lines in CR LF.
std::string MessageLine(const std::string& bytes) {
  std::string text = Utf16ToUtf8(AnsiToText(bytes));
  return text.substr(0, text.find("\r\n"));
}
#else
const char kCli[] = "lorvane-cli";
std::string MessageLine(const std::string& bytes) { return bytes.substr(0, bytes.find('\n')); }
#endif

// Where a case's files lie and what it arranged; the case's arrange step may
// move the dictionary (onto a small disk, say) and keep what it must undo.
struct Scene {
  TempFolder folder;
  fs::path in = folder / "list.txt";
  fs::path out = folder / "out.dic";
  std::string list;                         // written to `in` unless empty
  bool previous = true;                     // a previous dictionary at `out`
  std::u16string sep = u"\r\n";             // the dialog's default, Enter
  bool cli = true;                          // also through lorvane-cli
  std::vector<std::shared_ptr<void>> undo;  // released after both runs
  std::string skip;                         // why the case cannot be made here
};

struct FaultCase {
  const char* name;
  std::function<void(Scene&)> arrange;
  // What failed, with {in}, {out} and {outdir} for the paths; empty when the
  // run succeeds and writes `dictionary`.
  std::string description;
  std::string dictionary;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string Expand(std::string text, const Scene& s) {
  const std::pair<std::string, std::string> names[] = {
      {"{in}", s.in.u8string()}, {"{outdir}", s.out.parent_path().u8string()}, {"{out}", s.out.u8string()}};
  for (const auto& [key, value] : names)
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

// The names in a folder, but for the word list's (which a race case removes).
std::set<std::string> NamesIn(const fs::path& folder, const fs::path& list) {
  std::set<std::string> names;
  std::error_code error;
  for (auto& entry : fs::directory_iterator(folder, error))
    if (entry.path() != list) names.insert(entry.path().filename().u8string());
  return names;
}

std::u16string SeparatorOption(const std::u16string& sep) {
  if (sep == u"\r\n") return u"enter";
  if (sep == u"\n") return u"lf";
  if (sep == u"\r") return u"cr";
  return sep;
}

std::string Words(size_t count) {
  std::string list;
  for (size_t i = 0; i < count; ++i) list += zg + "\r\n";
  return list;
}

class Faults : public testing::TestWithParam<FaultCase> {};

std::string CaseName(const testing::TestParamInfo<FaultCase>& row) { return row.param.name; }

TEST_P(Faults, Convert) {
  const FaultCase& c = GetParam();
  Scene s;
  WriteBytes(s.in, "");
  c.arrange(s);
  if (!s.skip.empty()) GTEST_SKIP() << s.skip;
  if (!s.list.empty()) WriteBytes(s.in, s.list);
  if (s.previous && fs::is_directory(s.out.parent_path()) && !fs::exists(s.out)) WriteBytes(s.out, kPrevious);
  const bool hadPrevious = fs::is_regular_file(s.out);
  const std::string before = hadPrevious ? ReadBytes(s.out) : "";
  const std::set<std::string> inNames = NamesIn(s.in.parent_path(), s.in);
  const std::set<std::string> outNames = NamesIn(s.out.parent_path(), s.in);
  const std::string description = Expand(c.description, s);

  auto checkFiles = [&](const char* who) {
    if (c.description.empty()) {
      EXPECT_EQ(ReadBytes(s.out), c.dictionary) << who;
    } else if (hadPrevious) {
      EXPECT_EQ(ReadBytes(s.out), before) << who << ": the previous dictionary changed";
    } else {
      EXPECT_FALSE(fs::is_regular_file(s.out)) << who << ": a dictionary was made";
    }
    // Nothing new but the dictionary itself: no temporary file.
    std::set<std::string> expectedOut = outNames;
    if (c.description.empty()) expectedOut.insert(s.out.filename().u8string());
    EXPECT_EQ(NamesIn(s.out.parent_path(), s.in), expectedOut) << who;
    if (s.in.parent_path() != s.out.parent_path()) {
      EXPECT_EQ(NamesIn(s.in.parent_path(), s.in), inNames) << who;
    }
  };

  ScriptedWindow window;
  window.inPath = U16(s.in);
  window.outPath = U16(s.out);
  window.confirm = s.sep;
  RunState state;
  ConvertList(window, state);
  const std::string status = Utf16ToUtf8(window.Status());
  RecordProperty("observed", status);
  std::printf("status: %s\n", status.c_str());
  if (c.description.empty()) {
    EXPECT_EQ(status.rfind("[4/4]", 0), 0u) << status;
  } else {
    EXPECT_EQ(status, "产出错误: " + description + "(" + Utf16ToUtf8(kNow) + ")");
  }
  checkFiles("the window's run");

  if (s.cli) {
    TempFolder io;
    WriteBytes(io / "stdin", "");
    const std::vector<std::u16string> args{u"-s", SeparatorOption(s.sep), U16(s.in), U16(s.out)};
    const int code =
        RunProgram(HalvikBinding::ProgramFolder() / kCli, args, io / "stdin", io / "stdout", io / "stderr");
    const std::string message = MessageLine(ReadBytes(io / "stderr"));
    std::printf("lorvane-cli (exit %d): %s\n", code, message.c_str());
    if (c.description.empty()) {
      EXPECT_EQ(code, 0) << message;
    } else {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(message, "lorvane-cli: 产出错误: " + description);
    }
    checkFiles("lorvane-cli");
  }
}

// The word list and the dictionary as plain paths can make them fail.
const FaultCase kPathCases[] = {
    {"ZeroByteList", [](Scene&) {}, "词条文件 {in} 是空的（0 字节），没有可读取的内容", ""},
    {"MissingList", [](Scene& s) { s.in = s.folder / "missing.txt"; }, "找不到词条文件 {in}", ""},
    {"ListIsAFolder",
     [](Scene& s) {
       s.in = s.folder / "words";
       fs::create_directory(s.in);
     },
     "无法打开词条文件 {in}：这是一个文件夹", ""},
    {"TargetIsAFolder",
     [](Scene& s) {
       s.list = zg;
       s.out = s.folder / "dic";
       fs::create_directory(s.out);
     },
     "无法写入辞典文件 {out}：这是一个文件夹", ""},
    {"ReadOnlyTarget",
     [](Scene& s) {
       s.list = zg;
       WriteBytes(s.out, kPrevious);
       MakeReadOnly(s.out);
     },
     "无法写入辞典文件 {out}：文件是只读的", ""},
    {"TargetFolderMissing",
     [](Scene& s) {
       s.list = zg;
       s.out = s.folder / "gone" / "out.dic";
     },
     "无法写入辞典文件 {out}：文件夹 {outdir} 不存在", ""},
};
INSTANTIATE_TEST_SUITE_P(Paths, Faults, testing::ValuesIn(kPathCases), CaseName);

// The word list changes between the size check and the read (a hook in the
// reading routine stands in for another program): the window's run only.
const FaultCase kRaceCases[] = {
    {"ListVanishes",
     [](Scene& s) {
       s.list = zg;
       s.cli = false;
       SetWordListRaceHook([](const std::u16string& path) { fs::remove(fs::path(path)); });
       s.undo.emplace_back(nullptr, [](void*) { SetWordListRaceHook(nullptr); });
     },
     "无法打开词条文件 {in}：文件或文件夹不存在", ""},
    {"ListEmptied",
     [](Scene& s) {
       s.list = zg;
       s.cli = false;
       SetWordListRaceHook([](const std::u16string& path) { WriteBytes(fs::path(path), ""); });
       s.undo.emplace_back(nullptr, [](void*) { SetWordListRaceHook(nullptr); });
     },
     "词条文件 {in} 是空的（0 字节），没有可读取的内容", ""},
    {"ListShrinks",
     [](Scene& s) {
       s.list = zg + "\r\n" + cy;
       s.cli = false;
       SetWordListRaceHook([](const std::u16string& path) { WriteBytes(fs::path(path), zg); });
       s.undo.emplace_back(nullptr, [](void*) { SetWordListRaceHook(nullptr); });
     },
     "", zg + " zhong guo"},
};
INSTANTIATE_TEST_SUITE_P(Races, Faults, testing::ValuesIn(kRaceCases), CaseName);

// Odd but readable word lists: they convert, character by character.
const FaultCase kContentCases[] = {
    {"NulBytes", [](Scene& s) { s.list = std::string(4, '\0'); }, "", std::string(4, '\0') + "    "},
    {"InvalidTrailByte", [](Scene& s) { s.list = "\x81\x20\r\n" + zg; }, "", "? \r\n" + zg + " zhong guo"},
    {"TruncatedPairAtTheEnd", [](Scene& s) { s.list = zg + "\r\n" + cy.substr(0, 3); }, "",
     zg + " zhong guo\r\n" + cy.substr(0, 2) + "? ci "},
    {"LeadByteBeforeNul", [](Scene& s) { s.list = zg.substr(0, 1) + std::string(1, '\0') + "a"; }, "",
     "?" + std::string(1, '\0') + "a   "},
    {"LoneFFAndEuro", [](Scene& s) { s.list = "\xFF\r\n\x80"; }, "", "\xFF \r\n\x80 "},
    {"MixedLineEndingsSplitAtCrLf", [](Scene& s) { s.list = zg + "\r\n" + cy + "\n" + zg + "\r" + cy; }, "",
     zg + " zhong guo\r\n" + cy + "\n" + zg + "\r" + cy + " ci yu  zhong guo  ci yu"},
    {"MixedLineEndingsSplitAtLf",
     [](Scene& s) {
       s.list = zg + "\r\n" + cy + "\n" + zg + "\r" + cy;
       s.sep = u"\n";
     },
     "", zg + "\r zhong guo \r\n" + cy + " ci yu\r\n" + zg + "\r" + cy + " zhong guo  ci yu"},
    {"MixedLineEndingsSplitAtCr",
     [](Scene& s) {
       s.list = zg + "\r\n" + cy + "\n" + zg + "\r" + cy;
       s.sep = u"\r";
     },
     "", zg + " zhong guo\r\n\n" + cy + "\n" + zg + "  ci yu  zhong guo\r\n" + cy + " ci yu"},
};
INSTANTIATE_TEST_SUITE_P(Contents, Faults, testing::ValuesIn(kContentCases), CaseName);

// The disk refuses the write, or the list is more than the program can hold.
const FaultCase kCapacityCases[] = {
    {"DiskFullDuringTheWrite",
     [](Scene& s) {
       s.list = Words(20000);  // a 320 KB dictionary
       const SmallDisk disk = MakeSmallDisk(s.folder / "small", 64 * 1024);
       if (!disk.error.empty()) {
         s.skip = "no small disk for this case: " + disk.error;
         return;
       }
       s.out = disk.folder / "out.dic";
       s.undo.push_back(disk.keep);
     },
     "写入辞典文件 {out} 失败：磁盘空间不足", ""},
#ifndef _WIN32
    {"ReadOnlyFileSystem",
     [](Scene& s) {
       s.list = zg;
       const SmallDisk disk = MakeSmallDisk(s.folder / "small", 64 * 1024);
       if (!disk.error.empty()) {
         s.skip = "no small disk for this case: " + disk.error;
         return;
       }
       s.out = disk.folder / "out.dic";
       WriteBytes(s.out, kPrevious);
       if (const std::string error = MakeDiskReadOnly(disk); !error.empty()) s.skip = error;
       s.undo.push_back(disk.keep);
     },
     "无法写入辞典文件 {out}：磁盘是只读的", ""},
    {"FileSizeLimit",
     [](Scene& s) {
       WriteBytes(s.in, Words(2000));  // a 32 KB dictionary against a 4 KB limit
       WriteBytes(s.out, kPrevious);
       s.undo.push_back(LimitFileSize(4096));
     },
     "写入辞典文件 {out} 失败：文件太大", ""},
#if !LORVANE_SANITIZED
    {"ListBeyondTheMemoryLeft",
     [](Scene& s) {
       MakeSparseFile(s.in, uint64_t{1} << 30);
       s.undo.push_back(LimitAddressSpace(256u << 20));
     },
     // Read in pieces, only a word costs memory: this list is one huge word.
     "内存不足：第 1 个词太长，超出了本程序能容纳的大小", ""},
#endif
#else
    // Lists of any size are read in pieces; only a word must fit in a 32-bit
    // program, and each of these is one huge word.
    {"ListOfThreeAndAHalfGigabytes", [](Scene& s) { MakeSparseFile(s.in, 3584ull << 20); },
     "内存不足：第 1 个词太长，超出了本程序能容纳的大小", ""},
    {"ListOfOneGigabyte", [](Scene& s) { MakeSparseFile(s.in, 1ull << 30); },
     "内存不足：第 1 个词太长，超出了本程序能容纳的大小", ""},
#endif
};
#ifdef _WIN32
// Another process holds the file open and shares it with nobody.
const FaultCase kHeldCases[] = {
    {"ListHeldByAnotherProcess",
     [](Scene& s) {
       WriteBytes(s.in, zg);  // not through s.list: the file is held from here on
       auto held = HoldOpen(s.in, ShareNothing);
       if (!held.error.empty()) s.skip = held.error;
       s.undo.push_back(held.keep);
     },
     "无法打开词条文件 {in}：文件正被其他程序使用", ""},
    {"DictionaryHeldByAnotherProcess",
     [](Scene& s) {
       s.list = zg;
       WriteBytes(s.out, kPrevious);
       // An editor showing the dictionary: others may read it, not replace it.
       auto held = HoldOpen(s.out, ShareReading);
       if (!held.error.empty()) s.skip = held.error;
       s.undo.push_back(held.keep);
     },
     "无法替换辞典文件 {out}：没有访问权限（文件可能正被其他程序使用）", ""},
};
INSTANTIATE_TEST_SUITE_P(Held, Faults, testing::ValuesIn(kHeldCases), CaseName);
#endif

INSTANTIATE_TEST_SUITE_P(Capacity, Faults, testing::ValuesIn(kCapacityCases), CaseName);

// A race harness beside the hook: another thread rewrites, empties and
// deletes the list while it is read again and again. Every read gives a
// prefix of the list or fails saying why; nothing else may happen.
TEST(WordListRace, EveryReadGivesThePrefixOrSaysWhy) {
  TempFolder folder;
  const fs::path in = folder / "list.txt";
  const std::string full = Words(200);
  const std::u16string fullText = AnsiToText(full);
  WriteBytes(in, full);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (unsigned i = 0; !stop; ++i) {
      std::error_code error;
      try {
        switch (i % 3) {
          case 0: fs::remove(in, error); break;
          case 1: WriteBytes(in, ""); break;
          default: WriteBytes(in, full); break;
        }
      } catch (const std::exception&) {
        // On Windows the reader's open may keep the writer out for a moment.
      }
    }
  });
  const std::string path = in.u8string();
  const std::set<std::string> allowed = {
      "找不到词条文件 " + path,
      "无法打开词条文件 " + path + "：文件或文件夹不存在",
      "词条文件 " + path + " 是空的（0 字节），没有可读取的内容",
#ifdef _WIN32
      // Open by the writer, or deleted while another handle was still open.
      "无法打开词条文件 " + path + "：文件正被其他程序使用",
      "无法打开词条文件 " + path + "：没有访问权限",
#endif
  };
  int reads = 0, failures = 0;
  for (; reads < 400; ++reads) {
    try {
      const std::u16string text = ReadFileText(U16(in));
      ASSERT_FALSE(text.empty());
      // A prefix, whose last character may be half a pair ('?').
      EXPECT_EQ(fullText.compare(0, text.size() - 1, text, 0, text.size() - 1), 0);
    } catch (const Failure& failure) {
      ++failures;
      EXPECT_TRUE(allowed.count(failure.what()) == 1) << failure.what();
    }
  }
  stop = true;
  writer.join();
  std::printf("%d reads, %d failed with a description\n", reads, failures);
}
}  // namespace

// The files a run reads and writes: a file it writes that is one it reads
// or another it writes, under any name, is refused before anything is
// written; the data reaches the disk before a file is replaced.
#include "RunFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "CliRunner.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// The files a run names, by their roles.
enum class Role { List, Phrases, Table, Dictionary, Review };
// How a written file's name reaches a file the run reads or writes.
enum class Spelling { Same, Dotted, HardLink, SymLink, OtherCase };

const char* RoleName(Role role) {
  switch (role) {
    case Role::List: return "词条文件";
    case Role::Phrases: return "短语文件";
    case Role::Table: return "拼音短语表";
    case Role::Dictionary: return "辞典文件";
    case Role::Review: return "审核列表文件";
  }
  return "";
}

const char* SpellingName(Spelling spelling) {
  switch (spelling) {
    case Spelling::Same: return "SamePath";
    case Spelling::Dotted: return "OtherSpelling";
    case Spelling::HardLink: return "HardLink";
    case Spelling::SymLink: return "SymbolicLink";
    case Spelling::OtherCase: return "OtherCase";
  }
  return "";
}

struct Clash {
  Role written, other;
  Spelling spelling;
};

class CliClash : public ::testing::TestWithParam<Clash> {};

// Every file the run writes, named as one it reads or another it writes,
// is refused before anything is written, naming both; nothing changes.
TEST_P(CliClash, IsRefusedAndEveryFileStaysAsItWas) {
  const Clash clash = GetParam();
  ProgramCopy program;
  const TempFolder& folder = program.folder;
  WriteBytes(program.streams / "stdin", "");
  std::map<Role, fs::path> paths = {{Role::List, folder / "list.txt"},
                                    {Role::Phrases, folder / "mine.txt"},
                                    {Role::Table, folder / "prog" / "phrases.txt"},
                                    {Role::Dictionary, folder / "out.dic"},
                                    {Role::Review, folder / "review.txt"}};
  WriteBytes(paths[Role::List], Utf16ToUtf8(u"行咖啡\n重庆\n中国\n"));
  WriteBytes(paths[Role::Phrases], Utf16ToUtf8(u"重庆\tchong qing\n"));
  WriteBytes(paths[Role::Dictionary], "old dictionary");
  WriteBytes(paths[Role::Review], "old review");
  fs::create_directory(folder / "sub");
  fs::create_directory(folder / "prog" / "sub");

  const fs::path target = paths[clash.other];
  fs::path name;
  switch (clash.spelling) {
    case Spelling::Same: name = target; break;
    case Spelling::Dotted: name = target.parent_path() / "." / "sub" / ".." / target.filename(); break;
    case Spelling::HardLink:
      name = folder / "hard";
      fs::create_hard_link(target, name);
      break;
    case Spelling::SymLink:
      name = folder / "link";
      fs::create_symlink(target, name);
      break;
    case Spelling::OtherCase: {
      std::string upper = target.filename().u8string();
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      name = target.parent_path() / upper;
      break;
    }
  }
  paths[clash.written] = name;

  // Every file of the run's folders, with its bytes.
  auto contents = [&] {
    std::map<fs::path, std::string> files;
    for (const auto& dir : {folder.path(), folder / "prog"})
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
    return files;
  };
  const std::map<fs::path, std::string> before = contents();
  const Result r = program.Run({u"-r", u"phrase", u"--phrases", U16(paths[Role::Phrases]), u"--review",
                                U16(paths[Role::Review]), U16(paths[Role::List]), U16(paths[Role::Dictionary])});
  EXPECT_EQ(r.status, 1) << Utf16ToUtf8(r.err);
  const std::u16string err = r.err;
  EXPECT_NE(err.find(u"无法写入" + Utf8ToUtf16(RoleName(clash.written)) + u" " + U16(name)), std::u16string::npos)
      << Utf16ToUtf8(err);
  EXPECT_NE(err.find(u"：这就是" + Utf8ToUtf16(RoleName(clash.other))), std::u16string::npos) << Utf16ToUtf8(err);
  EXPECT_EQ(contents(), before);
}

std::vector<Clash> AllClashes() {
  const Spelling spellings[] = {Spelling::Same, Spelling::Dotted, Spelling::HardLink,
#ifdef _WIN32
                                Spelling::OtherCase
#else
                                Spelling::SymLink
#endif
  };
  std::vector<Clash> clashes;
  for (const Spelling spelling : spellings) {
    for (const Role other : {Role::List, Role::Phrases, Role::Table}) {
      clashes.push_back({Role::Dictionary, other, spelling});
      clashes.push_back({Role::Review, other, spelling});
    }
    clashes.push_back({Role::Review, Role::Dictionary, spelling});
  }
  return clashes;
}

const char* RoleId(Role role) {
  switch (role) {
    case Role::List: return "List";
    case Role::Phrases: return "Phrases";
    case Role::Table: return "Table";
    case Role::Dictionary: return "Dictionary";
    case Role::Review: return "Review";
  }
  return "";
}

// DictionaryIsListBySymbolicLink: the case's name, in its test's name and
// its failures.
std::ostream& operator<<(std::ostream& os, const Clash& clash) {
  return os << RoleId(clash.written) << "Is" << RoleId(clash.other) << "By" << SpellingName(clash.spelling);
}

INSTANTIATE_TEST_SUITE_P(EveryPairOfRoles, CliClash, ::testing::ValuesIn(AllClashes()),
                         [](const ::testing::TestParamInfo<Clash>& row) { return testing::PrintToString(row.param); });

// Two outputs that do not exist yet are the same file by their folder and
// name.
class CliNewOutputs : public testing::TestWithParam<const char*> {};

TEST_P(CliNewOutputs, AreTheSameFileByFolderAndName) {
  ProgramCopy program;
  const TempFolder& folder = program.folder;
  WriteBytes(program.streams / "stdin", "");
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n"));
  fs::create_directory(folder / "sub");
  fs::path review;
  if (GetParam() == std::string("OtherSpelling")) {
    review = folder / "sub" / ".." / "new.dic";
  } else {
#ifdef _WIN32
    review = folder / "NEW.DIC";
#else
    // A link to where the dictionary will be.
    review = folder / "link.txt";
    fs::create_symlink("new.dic", review);
#endif
  }
  const Result r =
      program.Run({u"-r", u"phrase", u"--review", U16(review), U16(folder / "list.txt"), U16(folder / "new.dic")});
  EXPECT_EQ(r.status, 1) << Utf16ToUtf8(r.err);
  EXPECT_NE(r.err.find(u"无法写入审核列表文件 " + U16(review) + u"：这就是辞典文件 " + U16(folder / "new.dic")),
            std::u16string::npos)
      << Utf16ToUtf8(r.err);
  EXPECT_FALSE(fs::exists(folder / "new.dic"));
}

INSTANTIATE_TEST_SUITE_P(Names, CliNewOutputs, testing::Values("OtherSpelling", "OtherCaseOrLink"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// Outputs apart from their inputs run as usual in the copy.
TEST(CliFiles, OutputsApartRunAsUsual) {
  ProgramCopy program;
  const TempFolder& folder = program.folder;
  WriteBytes(program.streams / "stdin", "");
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n"));
  const Result r = program.Run(
      {u"-r", u"phrase", u"--review", U16(folder / "review.txt"), U16(folder / "list.txt"), U16(folder / "new.dic")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "new.dic"), "\xD0\xD0\xBF\xA7\xB7\xC8 xing ka fei");
  EXPECT_NE(ReadBytes(folder / "review.txt").find(Utf16ToUtf8(u"行咖啡\txing ka fei")), std::string::npos);
}

// Standard streams are no files; the table is one in phrase mode only.
TEST(RunFiles, NameEachFileByItsRole) {
  Options options;
  options.input = u"-";
  options.output = u"out.dic";
  options.phraseFiles = {u"a.txt", u"b.txt"};
  // Each role, "+" for a file the run writes.
  auto roles = [&] {
    std::vector<std::string> all;
    for (const RunFile& file : RunFilesOf(options)) all.push_back(file.role + (file.written ? "+" : ""));
    return all;
  };
  EXPECT_EQ(roles(), (std::vector<std::string>{"短语文件", "短语文件", "辞典文件+"}));
  options.readings = ReadingMode::Phrase;
  options.review = u"r.txt";
  options.output = u"-";
  EXPECT_EQ(roles(), (std::vector<std::string>{"短语文件", "短语文件", "拼音短语表", "审核列表文件+"}));
}
}  // namespace
}  // namespace lorvane

#ifdef LORVANE_SYNC_LOG_LIBRARY
namespace lorvane {
namespace {
// The dictionary's and the review list's bytes reach the disk before their
// temporary files replace the old ones: a crash in between would otherwise
// leave an empty file where a good one was.
TEST(CliFiles, DataReachesTheDiskBeforeTheReplacingRename) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n"));
  WriteBytes(folder / "out.dic", "old dictionary");
  WriteBytes(folder / "review.txt", "old review");
  ::setenv("LD_PRELOAD", LORVANE_SYNC_LOG_LIBRARY, 1);
  ::setenv("LORVANE_SYNC_LOG", (folder / "sync.log").c_str(), 1);
  const Result r = Cli(folder, {u"-r", u"phrase", u"--review", U16(folder / "review.txt"), U16(folder / "list.txt"),
                                U16(folder / "out.dic")});
  ::unsetenv("LD_PRELOAD");
  ::unsetenv("LORVANE_SYNC_LOG");
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), "\xD0\xD0\xBF\xA7\xB7\xC8 xing ka fei");
  // Each rename over a file of ours comes after an fsync of what it moves.
  std::vector<std::vector<std::string>> calls;
  std::istringstream log(ReadBytes(folder / "sync.log"));
  for (std::string line; std::getline(log, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    calls.push_back(fields);
  }
  std::vector<std::string> replaced;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i][0] != "rename") continue;
    ASSERT_EQ(calls[i].size(), 3u);
    replaced.push_back(fs::path(calls[i][2]).filename().string());
    bool synced = false;
    for (size_t k = 0; k < i; ++k) synced = synced || (calls[k][0] == "fsync" && calls[k][1] == calls[i][1]);
    EXPECT_TRUE(synced) << calls[i][1] << " renamed to " << calls[i][2] << " without an fsync before";
  }
  EXPECT_EQ(replaced, (std::vector<std::string>{"out.dic", "review.txt"}));
}
}  // namespace
}  // namespace lorvane
#endif

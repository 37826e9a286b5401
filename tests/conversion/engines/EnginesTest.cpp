// Each profile's dictionary, made by lorvane-cli from one small list, taken
// into the real engine it is for and typed: librime (rime), fcitx5's libime
// (fcitx5, compiled by libime_pinyindict as fcitx5's users do) and Google
// Pinyin's decoder (the default format, the engine's import format, and
// google-tsv). Every word the engine can take must be offered when its
// syllables are typed with ' between them, and choosing it must commit
// exactly the word; a wrong reading and a reading of only part of the word
// must not offer it; the words an engine cannot take are left out and
// named, never written half-blank.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "AnsiCodePage.h"
#include "HalvikBinding.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
const fs::path kBin = HalvikBinding::ProgramFolder();

struct Result {
  int status;
  std::string out, err;
};

Result Program(const TempFolder& folder, const fs::path& program, const std::vector<std::u16string>& args,
               const std::string& stdinBytes = "") {
  WriteBytes(folder / "stdin", stdinBytes);
  const int status = RunProgram(program, args, folder / "stdin", folder / "stdout", folder / "stderr");
  return {status, ReadBytes(folder / "stdout"), ReadBytes(folder / "stderr")};
}

// The list, one word a line: common words; 翀曌, which no engine knows by
// itself; the rare GBK characters 齉 and 龘; 略 and 绿 (lue and lv); a
// character outside GBK (U+20000, no syllable); words of 13 and 9
// characters, more than Google Pinyin's 8.
const std::u16string kList =
    u"中国\n世界\n翀曌\n齉鼻\n龘\n略\n中\U00020000\n中华人民共和国中央人民政府\n中华人民共和国万岁\n绿色\n";
// The words of the list each engine can take.
const std::vector<std::string> kAll = {
    "中国", "世界", "翀曌", "齉鼻", "龘", "略", "中华人民共和国中央人民政府", "中华人民共和国万岁", "绿色"};
const std::vector<std::string> kGoogle = {"中国", "世界", "翀曌", "齉鼻", "龘", "略", "绿色"};

// Queries that must not offer their word: a wrong reading, part of the
// word's reading, and more than the word's reading.
const std::string kWrong = "zhong'zhao\t翀曌\nchong\t翀曌\nchong'zhao'shi\t翀曌\nshi'jia\t世界\n";

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// A probe's answers: "offered"/"missing" by "keys<TAB>word".
std::map<std::string, std::string> Answers(const std::string& out) {
  std::map<std::string, std::string> answers;
  for (const std::string& line : Split(out, '\n')) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() >= 3 && (f[0] == "offered" || f[0] == "missing")) answers[f[1] + "\t" + f[2]] = f[0];
  }
  return answers;
}

// Checks the probe's answers: each query of the dictionary's own words
// offered, every word of expected among them, each wrong query missing.
void ExpectOffered(const std::string& probeOut, const std::string& queries, const std::vector<std::string>& expected) {
  const std::map<std::string, std::string> answers = Answers(probeOut);
  std::vector<std::string> words;
  for (const std::string& q : Split(queries, '\n')) {
    EXPECT_EQ(answers.count(q) ? answers.at(q) : "no answer", "offered") << q << "\n" << probeOut;
    words.push_back(q.substr(q.find('\t') + 1));
  }
  EXPECT_EQ(words, expected);
  for (const std::string& q : Split(kWrong, '\n'))
    EXPECT_EQ(answers.count(q) ? answers.at(q) : "no answer", "missing") << q << "\n" << probeOut;
}

std::string WriteList(const TempFolder& folder) {
  WriteBytes(folder / "list.txt", Utf16ToUtf8(kList));
  return (folder / "list.txt").string();
}

// Under the usual name, and under names YAML would read as null or a number
// unless written as strings: Rime finds every word in each.
class RimeDictionaries : public testing::TestWithParam<const char*> {};

TEST_P(RimeDictionaries, DeployAndOfferEveryWord) {
  TempFolder folder;
  const std::string file = std::string(GetParam()) + ".dict.yaml";
  const Result cli =
      Program(folder, kBin / "lorvane-cli", {u"-p", u"rime", u"-s", u"lf", U16(WriteList(folder)), U16(folder / file)});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_NE(cli.err.find("1 个词含有没有拼音的字符，未写入：第 7 个词。"), std::string::npos) << cli.err;
  // The queries: each line's syllables, as written, joined by '.
  const std::string dict = ReadBytes(folder / file);
  std::string queries;
  for (const std::string& line : Split(dict.substr(dict.find("\n...\n") + 5), '\n')) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() != 3) continue;
    std::string keys = f[1];
    for (char& c : keys) c = c == ' ' ? '\'' : c;
    queries += (queries.empty() ? "" : "\n") + keys + "\t" + f[0];
  }
  const Result probe =
      Program(folder, kBin / "rime_probe", {U16(folder / file), U16(folder / "rime")}, queries + "\n" + kWrong);
  ASSERT_EQ(probe.status, 0) << probe.err;
  EXPECT_EQ(probe.err.find("failed to compile"), std::string::npos) << probe.err;
  ExpectOffered(probe.out, queries, kAll);
}

INSTANTIATE_TEST_SUITE_P(Names, RimeDictionaries, testing::Values("lorvane_words", "null", "0x10"),
                         [](const testing::TestParamInfo<const char*>& name) {
                           return std::string(name.param == std::string("0x10") ? "Hex" : name.param);
                         });

TEST(Engines, Fcitx5CompilesAndOffersEveryWord) {
  TempFolder folder;
  const Result cli = Program(folder, kBin / "lorvane-cli",
                             {u"-p", u"fcitx5", u"-s", u"lf", U16(WriteList(folder)), U16(folder / "words.txt")});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_NE(cli.err.find("1 个词含有没有拼音的字符，未写入：第 7 个词。"), std::string::npos) << cli.err;
  // libime_pinyindict stops at the first entry it refuses: it must take all.
  const Result compile = Program(folder, LIBIME_PINYINDICT, {U16(folder / "words.txt"), U16(folder / "words.dict")});
  ASSERT_EQ(compile.status, 0) << compile.err;
  std::string queries;
  for (const std::string& line : Split(ReadBytes(folder / "words.txt"), '\n')) {
    const std::vector<std::string> f = Split(line, ' ');
    ASSERT_EQ(f.size(), 3u) << line;
    queries += (queries.empty() ? "" : "\n") + f[1] + "\t" + f[0];
  }
  const Result probe = Program(folder, kBin / "libime_probe", {U16(LIBIME_SYSTEM_DICT), U16(folder / "words.dict")},
                               queries + "\n" + kWrong);
  ASSERT_EQ(probe.status, 0) << probe.err;
  ExpectOffered(probe.out, queries, kAll);
  // Without the dictionary the engine does not offer 翀曌.
  const Result bare = Program(folder, kBin / "libime_probe", {U16(LIBIME_SYSTEM_DICT)}, "chong'zhao\t翀曌\n");
  EXPECT_EQ(Answers(bare.out).at("chong'zhao\t翀曌"), "missing") << bare.out;
}

// The queries of a dictionary of "word pin'yin ..." lines (fcitx5, libpinyin).
std::string SpacedQueries(const std::string& dictionary) {
  std::string queries;
  for (const std::string& line : Split(dictionary, '\n')) {
    const std::vector<std::string> f = Split(line, ' ');
    if (f.size() < 2) continue;
    queries += (queries.empty() ? "" : "\n") + f[1] + "\t" + f[0];
  }
  return queries;
}

TEST(Engines, LibpinyinImportsAndOffersEveryWord) {
  TempFolder folder;
  const Result cli = Program(folder, kBin / "lorvane-cli",
                             {u"-p", u"libpinyin", u"-s", u"lf", U16(WriteList(folder)), U16(folder / "words.txt")});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_NE(cli.err.find("1 个词含有没有拼音的字符，未写入：第 7 个词。"), std::string::npos) << cli.err;
  const std::string queries = SpacedQueries(ReadBytes(folder / "words.txt"));
  fs::create_directory(folder / "user");
  const Result probe =
      Program(folder, kBin / "libpinyin_probe",
              {U16(LIBPINYIN_SYSTEM_DIR), U16(folder / "user"), U16(folder / "words.txt")}, queries + "\n" + kWrong);
  ASSERT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.err.find("9 imported, 0 refused"), std::string::npos) << probe.err;
  ExpectOffered(probe.out, queries, kAll);
  // Without the import the engine does not offer 翀曌.
  fs::create_directory(folder / "bare");
  const Result bare = Program(folder, kBin / "libpinyin_probe", {U16(LIBPINYIN_SYSTEM_DIR), U16(folder / "bare")},
                              "chong'zhao\t翀曌\n");
  EXPECT_EQ(Answers(bare.out).at("chong'zhao\t翀曌"), "missing") << bare.out;
}

// libpinyin refuses phrases of 16 characters or more: the profile leaves
// them out, and the engine takes every line it writes.
TEST(Engines, LibpinyinTakesItsLongestPhrases) {
  TempFolder folder;
  const std::u16string fifteen = u"一二三四五六七八九十一二三四五";
  WriteBytes(folder / "list.txt", Utf16ToUtf8(fifteen + u"\n" + fifteen + u"六\n"));
  const Result cli =
      Program(folder, kBin / "lorvane-cli", {u"-p", u"libpinyin", U16(folder / "list.txt"), U16(folder / "words.txt")});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_NE(cli.err.find("1 个词超过 libpinyin 能收的 15 个字，未写入：第 2 行。"), std::string::npos) << cli.err;
  const std::string queries = SpacedQueries(ReadBytes(folder / "words.txt"));
  fs::create_directory(folder / "user");
  const Result probe = Program(folder, kBin / "libpinyin_probe",
                               {U16(LIBPINYIN_SYSTEM_DIR), U16(folder / "user"), U16(folder / "words.txt")}, queries);
  ASSERT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.err.find("1 imported, 0 refused"), std::string::npos) << probe.err;
  EXPECT_NE(probe.err.find("1 offered, 0 missing"), std::string::npos) << probe.out;
}

// The queries of a default-format (or google-tsv) dictionary's lines that
// Google Pinyin can take: every syllable there, at most 8 characters.
std::string GoogleQueries(const std::string& dictionary, bool tsv) {
  std::string queries;
  for (const std::string& line : Split(Utf16ToUtf8(AnsiToText(dictionary)), '\n')) {
    std::string text = line.substr(0, line.find('\r'));
    std::string word, syllables;
    if (tsv) {
      const std::vector<std::string> f = Split(text, '\t');
      word = f.at(0), syllables = " " + f.at(2);
    } else {
      word = text.substr(0, text.find(' ')), syllables = text.substr(text.find(' '));
    }
    if (syllables.find("  ") != std::string::npos || syllables.back() == ' ') continue;
    if (Utf8ToUtf16(word).size() > 8) continue;
    std::string keys = syllables.substr(1);
    for (char& c : keys) c = c == ' ' ? '\'' : c;
    queries += (queries.empty() ? "" : "\n") + keys + "\t" + word;
  }
  return queries;
}

// The default format and google-tsv, each imported into Google Pinyin's
// user dictionary.
class GooglePinyinFormats : public testing::TestWithParam<bool> {};

TEST_P(GooglePinyinFormats, ImportEveryWordTheEngineTakes) {
  const bool tsv = GetParam();
  TempFolder folder;
  std::vector<std::u16string> args = {u"-s", u"lf", U16(WriteList(folder)), U16(folder / "words.dic")};
  if (tsv) args.insert(args.begin(), {u"-p", u"google-tsv"});
  const Result cli = Program(folder, kBin / "lorvane-cli", args);
  ASSERT_EQ(cli.status, 0) << cli.err;
  const std::string queries = GoogleQueries(ReadBytes(folder / "words.dic"), tsv);
  const Result probe = Program(folder, kBin / "googlepinyin_probe",
                               {U16(GOOGLEPINYIN_SYSTEM_DICT), U16(folder / "user.dat"), U16(folder / "words.dic"),
                                tsv ? u"google-tsv" : u"default"},
                               queries + "\n" + kWrong);
  ASSERT_EQ(probe.status, 0) << probe.err;
  ExpectOffered(probe.out, queries, kGoogle);
  // What the engine refuses: the word with a blank (the default format
  // writes it; google-tsv leaves it out) and the two over 8 characters.
  std::vector<std::string> refused;
  for (const std::string& line : Split(probe.out, '\n'))
    if (line.rfind("refused\t", 0) == 0) refused.push_back(Split(line, '\t').at(2) + " " + Split(line, '\t').at(1));
  const std::vector<std::string> expected = tsv ? std::vector<std::string>{"too-long 7", "too-long 8"}
                                                : std::vector<std::string>{"no-syllable 7", "too-long 8", "too-long 9"};
  EXPECT_EQ(refused, expected) << probe.out;
}

std::string FormatName(const testing::TestParamInfo<bool>& tsv) { return tsv.param ? "GoogleTsv" : "Default"; }

INSTANTIATE_TEST_SUITE_P(Engines, GooglePinyinFormats, testing::Bool(), FormatName);

// With nothing imported, 翀曌 is not offered: the words offered above are the
// import's.
TEST(Engines, GooglePinyinOffersNothingNotImported) {
  TempFolder folder;
  WriteBytes(folder / "empty.dic", "");
  const Result bare =
      Program(folder, kBin / "googlepinyin_probe",
              {U16(GOOGLEPINYIN_SYSTEM_DICT), U16(folder / "user.dat"), U16(folder / "empty.dic"), u"default"},
              "chong'zhao\t翀曌\n");
  EXPECT_EQ(Answers(bare.out).at("chong'zhao\t翀曌"), "missing") << bare.out;
}

// More than 32 new words while Google Pinyin's user dictionary is open lose
// some; the import opens it anew every 30. All of 120 words stay.
TEST(Engines, GooglePinyinKeepsEveryWordOfALongerList) {
  TempFolder folder;
  const std::u16string first = u"翀曌齉龘靐", second = u"翀曌齉龘靐鼱鼷鼹";
  std::u16string list;
  for (const char16_t a : first)
    for (const char16_t b : second)
      for (const char16_t c : std::u16string(u"甲乙丙")) list += std::u16string{a, b, c} + u"\n";
  WriteBytes(folder / "list.txt", Utf16ToUtf8(list));
  const Result cli =
      Program(folder, kBin / "lorvane-cli", {u"-s", u"lf", U16(folder / "list.txt"), U16(folder / "words.dic")});
  ASSERT_EQ(cli.status, 0) << cli.err;
  const std::string queries = GoogleQueries(ReadBytes(folder / "words.dic"), false);
  ASSERT_EQ(Split(queries, '\n').size(), 120u);
  const Result probe = Program(
      folder, kBin / "googlepinyin_probe",
      {U16(GOOGLEPINYIN_SYSTEM_DICT), U16(folder / "user.dat"), U16(folder / "words.dic"), u"default"}, queries);
  ASSERT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.err.find("120 imported, 0 refused"), std::string::npos) << probe.err;
  EXPECT_NE(probe.err.find("120 offered, 0 missing"), std::string::npos) << probe.err;
}
}  // namespace

// The UTF-8 profiles (rime, fcitx5) as the conversion writes them: lines
// spelled as each engine reads them, every character kept, and a word its
// engine cannot take left out and counted with its reason, never written
// half-blank. The syllables come from a source of the test's own, so that
// syllables Halvik never gives can be tried.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "AnsiCodePage.h"
#include "Conversion.h"
#include "RimeWriter.h"
#include "Spelling.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
class MemorySink : public DictionarySink {
 public:
  explicit MemorySink(std::string& bytes) : bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  bool Failed() const override { return false; }
  void Commit() override {}

 private:
  std::string& bytes_;
};

class MemoryRun : public ConversionFrontEnd {
 public:
  MemoryRun(std::string list, std::u16string path) : list_(std::move(list)), path_(std::move(path)) {}
  std::optional<WordList> OpenList(size_t piece) override { return WordList::FromBytes(list_, "empty", piece); }
  std::u16string Separator() override { return u"\n"; }
  std::u16string OutPath() override { return path_; }
  std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string&) override {
    return std::make_unique<MemorySink>(out);
  }
  std::string out;

 private:
  std::string list_;
  std::u16string path_;
};

// Syllables by character, as a SyllableSource gives them (by ANSI code).
SyllableSource Syllables(const std::map<char16_t, std::string>& table) {
  std::map<int32_t, std::string> byCode;
  for (const auto& [c, s] : table) byCode[AnsiCharCode(c)] = s;
  return [byCode](int32_t code) {
    const auto at = byCode.find(code);
    return at == byCode.end() ? std::string() : at->second;
  };
}

struct Result {
  std::string out;
  ConversionSummary summary;
};

Result ConvertWith(Profile profile, const std::u16string& list, const std::map<char16_t, std::string>& table,
                   const std::u16string& path = u"/tmp/words.dict.yaml", bool byLines = false) {
  MemoryRun run(Utf16ToUtf8(list), path);
  SyllableCache cache(Syllables(table));
  ConversionSettings settings;
  settings.profile = profile;
  settings.byLines = byLines;
  Result r;
  EXPECT_EQ(::Convert(run, cache, settings, r.summary), "");
  r.out = run.out;
  return r;
}

const std::map<char16_t, std::string> kTable = {
    {u'中', "zhong"}, {u'国', "guo"}, {u'略', "lue"}, {u'虐', "nue"}, {u'女', "nv"}, {u'驴', "lv"}, {u'翀', "chong"},
    {u'曌', "zhao"},  {u'龘', "da"},  {u'句', "jv"},  {u'亩', "m"},   {u'嗯', "ng"}, {u'欸', "ê"},  {u'哼', "hm"},
};

TEST(Profiles, RimeWritesItsHeaderAndTabbedLines) {
  const Result r =
      ConvertWith(Profile::Rime, u"中国\n翀曌\n略\n虐女驴\n龘\n句", kTable, u"/some/where/my_words.dict.yaml");
  const std::string header = r.out.substr(0, r.out.find("...\n") + 4);
  EXPECT_NE(header.find("\n---\nname: \"my_words\"\n"), std::string::npos) << header;
  EXPECT_TRUE(
      std::regex_search(header, std::regex("\nversion: \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\nsort: by_weight\n\\.\\.\\.\n$")))
      << header;
  EXPECT_EQ(r.out.substr(header.size()), Utf16ToUtf8(u"\n中国\tzhong guo\t1\n翀曌\tchong zhao\t1\n略\tlve\t1\n"
                                                     u"虐女驴\tnve nv lv\t1\n龘\tda\t1\n句\tju\t1\n"));
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_EQ(r.summary.words, 6u);
  EXPECT_EQ(r.summary.lines, 6u);
  EXPECT_EQ(r.summary.lost, 0u);
}

TEST(Profiles, Fcitx5WritesLibimeTextLines) {
  const Result r = ConvertWith(Profile::Fcitx5, u"中国\n翀曌\n略\n虐女驴\n龘\n句\n嗯", kTable);
  EXPECT_EQ(r.out, Utf16ToUtf8(u"中国 zhong'guo 0\n翀曌 chong'zhao 0\n略 lve 0\n虐女驴 nve'nv'lv 0\n龘 da 0\n句 ju 0\n"
                               u"嗯 ng 0\n"));
  EXPECT_EQ(r.summary.lines, 7u);
}

TEST(Profiles, WordsTheEngineCannotTakeAreLeftOutWithTheirReason) {
  // 𠀀 (outside the BMP) and 丂 have no syllable here; 亩 (m) is libime's
  // but 哼 (hm) is not; ê is no syllable of letters at all.
  const Result f = ConvertWith(Profile::Fcitx5, u"中国\n中𠀀\n亩\n\n丂\n中哼\n国\n欸", kTable);
  EXPECT_EQ(f.out, Utf16ToUtf8(u"中国 zhong'guo 0\n亩 m 0\n国 guo 0\n"));
  EXPECT_EQ(f.summary.words, 8u);
  EXPECT_EQ(f.summary.lines, 3u);
  EXPECT_EQ(f.summary.lacking, 2u);
  EXPECT_EQ(f.summary.firstLacking, (std::vector<uint64_t>{2, 5}));
  EXPECT_EQ(f.summary.unknownSyllable.count, 2u);
  EXPECT_EQ(f.summary.unknownSyllable.first, (std::vector<uint64_t>{6, 8}));
  EXPECT_EQ(f.summary.firstUnknown, "hm");
  EXPECT_EQ(f.summary.tooLong.count, 0u);

  // Rime takes any syllable of letters, hm among them.
  const Result r = ConvertWith(Profile::Rime, u"中国\n中𠀀\n亩\n\n丂\n中哼\n国\n欸", kTable);
  EXPECT_EQ(r.out.substr(r.out.find("...\n") + 4),
            Utf16ToUtf8(u"\n中国\tzhong guo\t1\n亩\tm\t1\n中哼\tzhong hm\t1\n国\tguo\t1\n"));
  EXPECT_EQ(r.summary.lacking, 2u);
  EXPECT_EQ(r.summary.unknownSyllable.count, 1u);
  EXPECT_EQ(r.summary.unknownSyllable.first, (std::vector<uint64_t>{8}));
}

TEST(Profiles, LongWordsAreKept) {
  std::u16string word;
  for (int i = 0; i < 200; ++i) word += i % 2 ? u'国' : u'中';
  const Result f = ConvertWith(Profile::Fcitx5, word, kTable);
  EXPECT_EQ(f.summary.lines, 1u);
  EXPECT_EQ(f.summary.tooLong.count, 0u);
}

TEST(Profiles, EveryCharacterOutsideTheCodePageIsKept) {
  // 𠀀 with a syllable of its own (as a reading source may one day give):
  // the UTF-8 profiles write it as it is, never as '?'.
  MemoryRun run(Utf16ToUtf8(u"中𠀀"), u"x.dict.yaml");
  SyllableCache cache([](int32_t code) { return code == AnsiCharCode(u'中') ? "zhong" : "qiu"; });
  ConversionSettings settings;
  settings.profile = Profile::Fcitx5;
  ConversionSummary summary;
  ASSERT_EQ(Convert(run, cache, settings, summary), "");
  // Each unit of the pair is one character to the cache: two syllables.
  EXPECT_EQ(run.out, Utf16ToUtf8(u"中𠀀 zhong'qiu'qiu 0\n"));
  EXPECT_EQ(summary.lost, 0u);
}

TEST(Profiles, RimeNameComesFromTheFileName) {
  EXPECT_EQ(RimeDictionaryName(u"/a/b/luna_extra.dict.yaml"), "luna_extra");
  EXPECT_EQ(RimeDictionaryName(u"C:\\dicts\\mine.dict.yaml"), "mine");
  EXPECT_EQ(RimeDictionaryName(u"words.txt"), "words");
  EXPECT_EQ(RimeDictionaryName(u"词库.dict.yaml"), "词库");
  EXPECT_EQ(RimeDictionaryName(u"-"), "lorvane");
  EXPECT_TRUE(IsRimeDictionaryFileName(u"/a/mine.dict.yaml"));
  EXPECT_FALSE(IsRimeDictionaryFileName(u"/a/mine.yaml"));
  EXPECT_FALSE(IsRimeDictionaryFileName(u"/a/.dict.yaml"));
  const Result r = ConvertWith(Profile::Rime, u"中国", kTable, u"/x/my words #1.dict.yaml");
  EXPECT_NE(r.out.find("\nname: \"my words #1\"\n"), std::string::npos) << r.out;
}

// Rime's name for each file name, and the header's line for it: always a
// YAML string, so that a name YAML would read as null, a truth value or a
// number stays the name.
struct RimeName {
  const char* why;
  std::u16string path;
  std::string name, line;
};
void PrintTo(const RimeName& c, std::ostream* os) { *os << c.why; }

class RimeNames : public testing::TestWithParam<RimeName> {};

TEST_P(RimeNames, NameAndHeaderLine) {
  const RimeName& c = GetParam();
  EXPECT_EQ(RimeDictionaryName(c.path), c.name);
  const Result r = ConvertWith(Profile::Rime, u"中国", kTable, c.path);
  EXPECT_NE(r.out.find("\n---\nname: " + c.line + "\nversion: "), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RimeNames,
    testing::Values(RimeName{"Plain", u"/a/my_words.dict.yaml", "my_words", "\"my_words\""},
                    RimeName{"Null", u"/a/null.dict.yaml", "null", "\"null\""},
                    RimeName{"Tilde", u"/a/~.dict.yaml", "~", "\"~\""},
                    RimeName{"Yes", u"yes.dict.yaml", "yes", "\"yes\""},
                    RimeName{"Number", u"123.dict.yaml", "123", "\"123\""},
                    RimeName{"Hex", u"0x10.dict.yaml", "0x10", "\"0x10\""},
                    RimeName{"TwoDots", u"/a/my.words.dict.yaml", "my.words", "\"my.words\""},
                    RimeName{"TwoDotsOtherExtension", u"/a/my.words.txt", "my.words", "\"my.words\""},
                    RimeName{"DictYml", u"/a/words.dict.yml", "words", "\"words\""},
                    RimeName{"DictYamlAndMore", u"/a/words.dict.yaml.txt", "words", "\"words\""},
                    RimeName{"DictYamlUpperCase", u"C:\\a\\Words.DICT.YAML", "Words", "\"Words\""},
                    RimeName{"DictOnly", u"/a/words.dict", "words", "\"words\""},
                    RimeName{"Quotes", u"/a/say \"hi\".dict.yaml", "say \"hi\"", "\"say \\\"hi\\\"\""},
                    RimeName{"ControlCharacter", u"/a/tab\there.dict.yaml", "tab\there", "\"tab\\x09here\""},
                    RimeName{"Chinese", u"词库.dict.yaml", "词库", "\"词库\""},
                    RimeName{"StandardOutput", u"-", "lorvane", "\"lorvane\""}),
    WhyName());

// A word per line: spaces, tabs and ideographic spaces trimmed around the
// word, blank lines and lines whose first other character is # left out.
struct ByLines {
  const char* why;
  std::u16string list, out;
  uint64_t blank, comments;
};
void PrintTo(const ByLines& c, std::ostream* os) { *os << c.why; }

class LineMode : public testing::TestWithParam<ByLines> {};

TEST_P(LineMode, TrimsAndLeavesOutBlankAndCommentLines) {
  const ByLines& c = GetParam();
  const Result r = ConvertWith(Profile::Fcitx5, c.list, kTable, u"words.txt", true);
  EXPECT_EQ(r.out, Utf16ToUtf8(c.out));
  EXPECT_EQ(r.summary.blankLines, c.blank);
  EXPECT_EQ(r.summary.commentLines, c.comments);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LineMode,
    testing::Values(ByLines{"IdeographicSpaces", u"\u3000中国\u3000\n\u3000国", u"中国 zhong'guo 0\n国 guo 0\n", 0, 0},
                    ByLines{"SpacesAndTabs", u" \t中国\t \r\n", u"中国 zhong'guo 0\n", 0, 0},
                    ByLines{"IdeographicSpaceInside", u"中\u3000国\n国\n", u"国 guo 0\n", 0, 0},
                    ByLines{"BlankLines", u"\u3000\n \t\n\n中国\r\n\r\n", u"中国 zhong'guo 0\n", 4, 0},
                    ByLines{"IndentedComment", u"  # 中国\n\t#国\n\u3000#中\n中国\n", u"中国 zhong'guo 0\n", 0, 3},
                    ByLines{"HashInsideAWordIsNoComment", u"中#国\n中国\n", u"中国 zhong'guo 0\n", 0, 0}),
    WhyName());

// A list of nothing but blank and comment lines says so; any other list
// without words keeps the run's own description.
TEST(LineMode, OnlyBlankAndCommentLinesSaySo) {
  SyllableCache cache(Syllables(kTable));
  ConversionSettings settings;
  settings.byLines = true;
  ConversionSummary summary;
  MemoryRun comments(Utf16ToUtf8(u"# 我的词库\n\n  # 空\n"), u"out.dic");
  EXPECT_EQ(Convert(comments, cache, settings, summary), "词条文件里只有空行和注释行（1 个空行、2 个注释行），没有词");
  // A byte-order mark and nothing else: no lines at all, by lines or not.
  for (const bool byLines : {true, false}) {
    settings.byLines = byLines;
    MemoryRun markOnly("\xEF\xBB\xBF", u"out.dic");
    summary = ConversionSummary();
    EXPECT_EQ(Convert(markOnly, cache, settings, summary), kNoWordsDescription) << byLines;
  }
}

// The one table every front end reads: each profile found by its -p name,
// with a writer, an extension and an import hint.
TEST(Profiles, TableNamesEveryProfileOnce) {
  SyllableCache cache(Syllables(kTable));
  std::set<std::u16string> names;
  for (const ProfileInfo& info : Profiles()) {
    EXPECT_TRUE(names.insert(info.name).second) << Utf16ToUtf8(info.name);
    ASSERT_EQ(FindProfile(info.name), &info);
    EXPECT_EQ(&InfoOf(info.profile), &info);
    EXPECT_NE(MakeWriter(info.profile, cache), nullptr);
    EXPECT_EQ(info.extension[0], u'.');
    EXPECT_NE(std::u16string(info.hint), u"");
  }
  EXPECT_EQ(Profiles().front().profile, Profile::Default);
  EXPECT_EQ(FindProfile(u"Rime"), nullptr);
  EXPECT_EQ(FindProfile(u""), nullptr);
}

// Every syllable Halvik gives is one each engine's speller knows, once
// spelled as that engine spells it.
TEST(Profiles, EveryHalvikSyllableIsSpelledForEachEngine) {
  const char* const kHalvik[] = {
#include "../../pinyinlib/data/SyllableList.inc"
  };
  const LetterSpeller letters;
  const LibimeSpeller libime;
  for (const Speller* speller : {static_cast<const Speller*>(&letters), static_cast<const Speller*>(&libime)}) {
    for (const char* s : kHalvik) {
      WordSyllables in, out;
      in.push_back(s);
      std::string unknown;
      EXPECT_TRUE(speller->Spell(in, out, unknown)) << s;
    }
  }
}
}  // namespace

// What the window takes from the table: Google Pinyin's first with the file
// type and extension the window always offered, and a file type named for
// every profile.
TEST(ProfileTable, GivesTheWindowEveryFileType) {
  const std::vector<ProfileInfo>& table = Profiles();
  ASSERT_GE(table.size(), 8u);
  EXPECT_EQ(table.front().profile, Profile::Default);
  EXPECT_EQ(std::u16string(table.front().fileType), u"Google辞典文件");
  EXPECT_EQ(std::u16string(table.front().extension), u".dic");
  for (const ProfileInfo& info : table) {
    SCOPED_TRACE(Utf16ToUtf8(info.name));
    EXPECT_NE(std::u16string(info.fileType), u"");
    EXPECT_NE(std::u16string(info.display), u"");
    EXPECT_GT(std::u16string(info.extension).size(), 1u);
    EXPECT_EQ(std::u16string(info.fileType).find(u'|'), std::u16string::npos) << "the chooser splits at |";
  }
}

// The Google Pinyin formats keep the library's readings (the window's bytes);
// every engine's format reads whole words.
TEST(ProfileTable, GooglePinyinReadsByCharacterTheEnginesByWords) {
  for (const ProfileInfo& info : Profiles()) {
    SCOPED_TRACE(Utf16ToUtf8(info.name));
    const bool google = info.profile == Profile::Default || info.profile == Profile::GoogleTsv;
    EXPECT_EQ(DefaultReadings(info.profile), google ? ReadingMode::Char : ReadingMode::Phrase);
  }
}

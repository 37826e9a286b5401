// Rime's dictionary as the conversion writes it: the header named after the
// file, tab-separated lines spelled as librime reads them.
#include <gtest/gtest.h>

#include <regex>

#include "MemoryConversion.h"
#include "RimeWriter.h"
#include "TestSupport.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
TEST(RimeWriter, WritesItsHeaderAndTabbedLines) {
  // Six words separated by LF, the last without one, written as Rime into a path whose file name
  // gives the dictionary's name.
  const MemoryResult r =
      ConvertWith(Profile::Rime, u"中国\n翀曌\n略\n虐女驴\n龘\n句", kTable, u"/some/where/my_words.dict.yaml");
  // The header is everything up to and including the first "...\n", the line that closes Rime's
  // YAML header; the +4 keeps those four bytes in it.
  const std::string header = r.out.substr(0, r.out.find("...\n") + 4);
  EXPECT_NE(header.find("\n---\nname: \"my_words\"\n"), std::string::npos) << header;
  // The version is a date, so only its shape (four, two and two digits) is checked, followed by
  // the sorting line and the closing dots.
  EXPECT_TRUE(
      std::regex_search(header, std::regex("\nversion: \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\nsort: by_weight\n\\.\\.\\.\n$")))
      << header;
  // After the header comes a blank line, then word, tab, syllables and weight 1 per line; ü
  // syllables come out as lve, nve, nv and lv, as librime spells them.
  EXPECT_EQ(r.out.substr(header.size()), Utf16ToUtf8(u"\n中国\tzhong guo\t1\n翀曌\tchong zhao\t1\n略\tlve\t1\n"
                                                     u"虐女驴\tnve nv lv\t1\n龘\tda\t1\n句\tju\t1\n"));
  // Lines end in LF only, never CR LF.
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  // Six words read, six lines written, none lost.
  EXPECT_EQ(r.summary.words, 6u);
  EXPECT_EQ(r.summary.lines, 6u);
  EXPECT_EQ(r.summary.lost, 0u);
}

TEST(RimeWriter, NameComesFromTheFileName) {
  // The name is the file name without its directory (either slash) and without its extension,
  // ".dict.yaml" taken whole.
  EXPECT_EQ(RimeDictionaryName(u"/a/b/luna_extra.dict.yaml"), "luna_extra");
  EXPECT_EQ(RimeDictionaryName(u"C:\\dicts\\mine.dict.yaml"), "mine");
  EXPECT_EQ(RimeDictionaryName(u"words.txt"), "words");
  EXPECT_EQ(RimeDictionaryName(u"词库.dict.yaml"), "词库");
  // "-" names standard output, so the name falls back to "lorvane".
  EXPECT_EQ(RimeDictionaryName(u"-"), "lorvane");
  EXPECT_TRUE(IsRimeDictionaryFileName(u"/a/mine.dict.yaml"));
  EXPECT_FALSE(IsRimeDictionaryFileName(u"/a/mine.yaml"));
  // A file named only ".dict.yaml" has no name before the extension and does not count.
  EXPECT_FALSE(IsRimeDictionaryFileName(u"/a/.dict.yaml"));
  const MemoryResult r = ConvertWith(Profile::Rime, u"中国", kTable, u"/x/my words #1.dict.yaml");
  // Spaces and # stay in the name, since it is written quoted.
  EXPECT_NE(r.out.find("\nname: \"my words #1\"\n"), std::string::npos) << r.out;
}

// Rime's name for each file name, and the header's line for it: always a
// YAML string, so that a name YAML would read as null, a truth value or a
// number stays the name.
struct RimeName {
  const char* why;
  // Input path; name is RimeDictionaryName's result and line the quoted YAML value expected after
  // "name: ".
  std::u16string path;
  std::string name, line;
};
void PrintTo(const RimeName& c, std::ostream* os) { *os << c.why; }

class RimeNames : public testing::TestWithParam<RimeName> {};

TEST_P(RimeNames, NameAndHeaderLine) {
  const RimeName& c = GetParam();
  EXPECT_EQ(RimeDictionaryName(c.path), c.name);
  const MemoryResult r = ConvertWith(Profile::Rime, u"中国", kTable, c.path);
  // The name line must sit right after "---" and right before the version line.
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
}  // namespace

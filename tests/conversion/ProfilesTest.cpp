// The one table of profiles every front end reads: each profile found by its
// -p name, with a writer, an extension, an import hint and the window's file
// type, and the readings each takes by default.
#include <gtest/gtest.h>

#include <set>

#include "MemoryConversion.h"
#include "Profiles.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
TEST(ProfileTable, EveryProfileOnceByItsName) {
  const std::vector<ProfileInfo>& all = Profiles();
  ASSERT_GE(all.size(), 8u);
  std::set<std::u16string> names;
  for (const ProfileInfo& info : all) EXPECT_TRUE(names.insert(info.name).second) << Utf16ToUtf8(info.name);
  for (const char16_t* name :
       {u"default", u"google-tsv", u"rime", u"fcitx5", u"microsoft", u"libpinyin", u"gboard", u"macos"})
    EXPECT_NE(FindProfile(name), nullptr) << Utf16ToUtf8(name);
  EXPECT_EQ(FindProfile(u"Rime"), nullptr);
  EXPECT_EQ(FindProfile(u""), nullptr);
  EXPECT_EQ(std::u16string(InfoOf(Profile::Rime).extension), u".dict.yaml");
  EXPECT_EQ(std::u16string(InfoOf(Profile::Gboard).mediaType), u"application/zip");
  // The code-page formats name no charset: the system's code page.
  EXPECT_EQ(std::u16string(InfoOf(Profile::Default).mediaType), u"text/plain");
}

// What the window takes from the table: Google Pinyin's first with the file
// type and extension the window always offered.
TEST(ProfileTable, GooglePinyinFirstAsTheWindowOffersIt) {
  const std::vector<ProfileInfo>& table = Profiles();
  EXPECT_EQ(table.front().profile, Profile::Default);
  EXPECT_EQ(std::u16string(table.front().fileType), u"Google辞典文件");
  EXPECT_EQ(std::u16string(table.front().extension), u".dic");
}

// Each row of the table, alone.
class ProfileRow : public testing::TestWithParam<size_t> {
 protected:
  const ProfileInfo& info = Profiles()[GetParam()];
};

TEST_P(ProfileRow, IsFoundByItsNameWithAWriter) {
  ASSERT_EQ(FindProfile(info.name), &info);
  EXPECT_EQ(&InfoOf(info.profile), &info);
  SyllableCache cache(Syllables(kTable));
  EXPECT_NE(MakeWriter(info.profile, cache), nullptr);
}

TEST_P(ProfileRow, DescribesItsFile) {
  EXPECT_NE(std::u16string(info.display), u"");
  EXPECT_NE(std::u16string(info.hint), u"");
  EXPECT_EQ(info.extension[0], u'.');
  EXPECT_GT(std::u16string(info.extension).size(), 1u);
  EXPECT_NE(std::u16string(info.mediaType).find(u'/'), std::u16string::npos);
  // The window's file chooser: a file type named for every profile.
  EXPECT_NE(std::u16string(info.fileType), u"");
  EXPECT_EQ(std::u16string(info.fileType).find(u'|'), std::u16string::npos) << "the chooser splits at |";
}

// The Google Pinyin formats keep the library's readings (the window's
// bytes); every engine's format reads whole words.
TEST_P(ProfileRow, GooglePinyinReadsByCharacterTheEnginesByWords) {
  const bool google = info.profile == Profile::Default || info.profile == Profile::GoogleTsv;
  EXPECT_EQ(DefaultReadings(info.profile), google ? ReadingMode::Char : ReadingMode::Phrase);
}

std::string RowName(const testing::TestParamInfo<size_t>& row) {
  std::string name;
  for (const char c : Utf16ToUtf8(Profiles()[row.param].name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileRow, testing::Range<size_t>(0, Profiles().size()), RowName);
}  // namespace

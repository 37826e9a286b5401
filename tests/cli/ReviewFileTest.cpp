// --review: the review list's file, in the --phrases format, each doubtful
// word once, fed back as corrections; its failures named as its own.
#include "ReviewFile.h"

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
TEST(ReviewFile, ListsTheDoubtfulWordsOfAPhraseRun) {
  TempFolder folder;
  const std::string list = kXingZheng + "\n" + kZhangDa + "\n" + kXingKaFei + "\n" + kChongQing + "\n";
  const Result r = Cli(folder, {u"--readings", u"phrase", u"--review", U16(folder / "review.txt"), u"-", u"-"}, list);
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  EXPECT_EQ(r.out, kXingZheng + " xing zheng\r\n" + kZhangDa + " zhang da\r\n" + kXingKaFei + " xing ka fei\r\n" +
                       kChongQing + " chong qing");
  const std::string review = ReadBytes(folder / "review.txt");
  EXPECT_EQ(review.substr(review.find('\n') + 1), "行咖啡\txing ka fei\t# 其他读音：行 hang\r\n");
  EXPECT_NE(r.err.find(u"1 个词的读音没有把握"), std::u16string::npos) << Utf16ToUtf8(r.err);
}

// The review list: a comment line, then each doubtful word once, in the
// --phrases format with its other readings as a comment; a word the
// profile leaves out is not listed.
TEST(ReviewFile, ListsEachWordOnceInThePhrasesFormat) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n中国\n行咖啡\n行x\n了乐\n"));
  const Result r = Cli(folder, {u"-p", u"google-tsv", u"-r", u"phrase", u"--review", U16(folder / "review.txt"),
                                U16(folder / "list.txt"), U16(folder / "out.txt")});
  EXPECT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string review = ReadBytes(folder / "review.txt");
  const size_t firstEnd = review.find('\n');
  ASSERT_NE(firstEnd, std::string::npos) << review;
  EXPECT_EQ(review.rfind("# ", 0), 0u) << review;
  EXPECT_NE(review.substr(0, firstEnd).find("--phrases"), std::string::npos) << review;
  EXPECT_EQ(review.substr(firstEnd + 1), Utf16ToUtf8(u"行咖啡\txing ka fei\t# 其他读音：行 hang\r\n"
                                                     u"了乐\tle le\t# 其他读音：了 liao，乐 yue\r\n"));
}

// A user corrects a line of the review list and feeds the file back as it
// is otherwise: that word's reading changes, the others stay.
TEST(ReviewFile, AnEditedReviewListFedBackChangesTheReading) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", Utf16ToUtf8(u"行咖啡\n了乐\n"));
  const std::u16string review = U16(folder / "review.txt");
  Result r = Cli(folder, {u"-p", u"rime", u"-r", u"phrase", u"--review", review, U16(folder / "list.txt"),
                          U16(folder / "a.dict.yaml")});
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  std::string text = ReadBytes(folder / "review.txt");
  const std::string from = Utf16ToUtf8(u"行咖啡\txing ka fei"), to = Utf16ToUtf8(u"行咖啡\thang ka fei");
  ASSERT_NE(text.find(from), std::string::npos) << text;
  text.replace(text.find(from), from.size(), to);
  WriteBytes(folder / "edited.txt", text);
  r = Cli(folder, {u"-p", u"rime", u"-r", u"phrase", u"--phrases", U16(folder / "edited.txt"), U16(folder / "list.txt"),
                   U16(folder / "a.dict.yaml")});
  ASSERT_EQ(r.status, 0) << Utf16ToUtf8(r.err);
  const std::string dictionary = ReadBytes(folder / "a.dict.yaml");
  EXPECT_NE(dictionary.find(Utf16ToUtf8(u"\n行咖啡\thang ka fei\t1\n")), std::string::npos) << dictionary;
  EXPECT_NE(dictionary.find(Utf16ToUtf8(u"\n了乐\tle le\t1\n")), std::string::npos) << dictionary;
}

// A review path that cannot be written is the review list's failure, met
// before the dictionary is touched.
TEST(ReviewFile, AnUnwritableReviewListIsNamedAsSuch) {
  TempFolder folder;
  WriteBytes(folder / "out.dic", "old dictionary");
  const Result r =
      Cli(folder, {u"-r", u"phrase", u"--review", U16(folder / "none" / "review.txt"), u"-", U16(folder / "out.dic")},
          Utf16ToUtf8(u"行咖啡\n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(u"无法写入审核列表文件 " + U16(folder / "none" / "review.txt")), std::u16string::npos)
      << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "out.dic"), "old dictionary");
}

// A run that fails after its review list has begun leaves the old list as
// it was.
TEST(ReviewFile, AFailedRunKeepsTheOldList) {
  TempFolder folder;
  WriteBytes(folder / "review.txt", "old review");
  const Result r = Cli(
      folder, {u"-p", u"fcitx5", u"-s", u"lf", u"--review", U16(folder / "review.txt"), u"-", U16(folder / "out.txt")},
      Utf16ToUtf8(u"行咖啡\r\n银行\r\n"));
  EXPECT_EQ(r.status, 1) << Utf16ToUtf8(r.err);
  EXPECT_EQ(ReadBytes(folder / "review.txt"), "old review");
  EXPECT_FALSE(fs::exists(folder / "out.txt"));
}
}  // namespace
}  // namespace lorvane

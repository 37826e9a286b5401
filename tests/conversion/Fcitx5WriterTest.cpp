// fcitx5's text dictionary as the conversion writes it: libime's lines,
// words of any length, every character kept.
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "MemoryConversion.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
TEST(Fcitx5Writer, WritesLibimeTextLines) {
  const MemoryResult r = ConvertWith(Profile::Fcitx5, u"中国\n翀曌\n略\n虐女驴\n龘\n句\n嗯", kTable);
  EXPECT_EQ(r.out, Utf16ToUtf8(u"中国 zhong'guo 0\n翀曌 chong'zhao 0\n略 lve 0\n虐女驴 nve'nv'lv 0\n龘 da 0\n句 ju 0\n"
                               u"嗯 ng 0\n"));
  EXPECT_EQ(r.summary.lines, 7u);
}

TEST(Fcitx5Writer, LongWordsAreKept) {
  std::u16string word;
  for (int i = 0; i < 200; ++i) word += i % 2 ? u'国' : u'中';
  const MemoryResult f = ConvertWith(Profile::Fcitx5, word, kTable);
  EXPECT_EQ(f.summary.lines, 1u);
  EXPECT_EQ(f.summary.tooLong.count, 0u);
}

TEST(Fcitx5Writer, EveryCharacterOutsideTheCodePageIsKept) {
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
}  // namespace

/*
 * Builds a syllable source from a test's character table and runs a conversion in memory,
 * returning the dictionary bytes gathered by the run together with the summary.
 */
#include "MemoryConversion.h"

#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "TextUtf8.h"

using namespace lorvane;

SyllableSource Syllables(const std::map<char16_t, std::string>& table) {
  std::map<int32_t, std::string> byCode;
  // Keyed by ANSI code, since the source is asked by code rather than by character.
  for (const auto& [c, s] : table) byCode[AnsiCharCode(c)] = s;
  // The map is captured by value, so the source outlives table; an unknown code gives an empty
  // string.
  return [byCode](int32_t code) {
    const auto at = byCode.find(code);
    return at == byCode.end() ? std::string() : at->second;
  };
}

MemoryResult ConvertWith(Profile profile, const std::u16string& list, const std::map<char16_t, std::string>& table,
                         const std::u16string& path, bool byLines) {
  MemoryRun run(Utf16ToUtf8(list), path);
  SyllableCache cache(Syllables(table));
  ConversionSettings settings;
  settings.profile = profile;
  settings.byLines = byLines;
  MemoryResult r;
  // An empty string from Convert means success; any other fails the test, yet the partial output
  // is still returned.
  EXPECT_EQ(::Convert(run, cache, settings, r.summary), "");
  r.out = run.out;
  return r;
}

const std::map<char16_t, std::string> kTable = {
    {u'中', "zhong"}, {u'国', "guo"}, {u'略', "lue"}, {u'虐', "nue"}, {u'女', "nv"}, {u'驴', "lv"}, {u'翀', "chong"},
    {u'曌', "zhao"},  {u'龘', "da"},  {u'句', "jv"},  {u'亩', "m"},   {u'嗯', "ng"}, {u'欸', "ê"},  {u'哼', "hm"},
};

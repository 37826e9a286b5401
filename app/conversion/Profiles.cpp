/*
 * Holds the one table of profiles and maps a profile to its default reading mode, its table row
 * and its writer. Profiles builds the table once, on its first call, as a function-local static,
 * so every lookup walks the same vector and pointers into it stay valid while the program runs.
 * InfoOf and FindProfile scan it in order. MakeWriter builds a new writer on each call, handing
 * the syllable cache only to the default and google-tsv writers and the position option only to
 * the Microsoft one.
 */
#include "Profiles.h"

#include "DefaultWriter.h"
#include "Fcitx5Writer.h"
#include "GboardWriter.h"
#include "GoogleTsvWriter.h"
#include "LibpinyinWriter.h"
#include "MacosWriter.h"
#include "MicrosoftWriter.h"
#include "RimeWriter.h"

namespace lorvane {
const std::vector<ProfileInfo>& Profiles() {
  // Nine fields per row, in ProfileInfo's order: profile, name, display, extension, usage, hint,
  // engine, file type, media type. The Default row stays first, which InfoOf's fallback relies on.
  static const std::vector<ProfileInfo> kProfiles = {
      {Profile::Default, u"default", u"Google 拼音", u".dic", u"每行 词 拼音 拼音…（默认）",
       u"在 Google 拼音输入法的用户词典设置中导入", u"Google 拼音", u"Google辞典文件", u"text/plain"},
      {Profile::GoogleTsv, u"google-tsv", u"Google 拼音（TSV）", u".txt", u"每行 词<TAB>1<TAB>拼音 拼音…",
       u"在 Google 拼音输入法的用户词典设置中导入", u"Google 拼音", u"Google 拼音 TSV 词库", u"text/plain"},
      {Profile::Rime, u"rime", u"Rime", u".dict.yaml", u"Rime 的 名字.dict.yaml（UTF-8），每行 词<TAB>拼音 拼音<TAB>1",
       u"放进 Rime 的用户文件夹，在词典中 import_tables 引用，再重新部署", u"Rime", u"Rime 词典",
       u"text/plain; charset=utf-8"},
      {Profile::Fcitx5, u"fcitx5", u"fcitx5", u".txt", u"fcitx5（libime）的文本词典（UTF-8），每行 词 拼音'拼音 0",
       u"用 libime_pinyindict 编译，放进 ~/.local/share/fcitx5/pinyin/dictionaries/", u"fcitx5", u"fcitx5 拼音词库",
       u"text/plain; charset=utf-8"},
      {Profile::Microsoft, u"microsoft", u"微软拼音", u".dat",
       u"微软拼音的自定义短语文件（.dat），编码为拼音连写（ü 写作 v），短语排在候选第 --position 位",
       u"在 设置 → 微软拼音 → 词库和自学习 → 用户自定义短语 中导入", u"微软拼音", u"微软拼音自定义短语",
       u"application/octet-stream"},
      {Profile::Libpinyin, u"libpinyin", u"ibus-libpinyin", u".txt",
       u"ibus-libpinyin 导入词典用的文本（UTF-8），每行 词 拼音'拼音",
       u"在 ibus-libpinyin 的 首选项 → 用户数据 → 导入词典 中导入", u"libpinyin", u"ibus-libpinyin 词典",
       u"text/plain; charset=utf-8"},
      {Profile::Gboard, u"gboard", u"Gboard", u".zip",
       u"Gboard 个人词典的 zip，内含 dictionary.txt，每行 拼音连写<TAB>词<TAB>zh-CN",
       u"在 Gboard 的 设置 → 词典 → 个人词典 → 导入 中导入", u"Gboard", u"Gboard 个人词典", u"application/zip"},
      {Profile::Macos, u"macos", u"macOS", u".plist", u"macOS 文本替换的属性列表（.plist），短语及其拼音连写",
       u"拖进 系统设置 → 键盘 → 文本替换 的列表", u"macOS", u"macOS 文本替换", u"application/x-plist"},
  };
  return kProfiles;
}

// Default and google-tsv read character by character; every other enumerator falls to the default
// case and reads whole words.
ReadingMode DefaultReadings(Profile p) {
  switch (p) {
    case Profile::Default:
    case Profile::GoogleTsv: return ReadingMode::Char;
    default: return ReadingMode::Phrase;
  }
}

// An enumerator with no row falls back to the first row, the default profile, so a reference into
// the table is always returned.
const ProfileInfo& InfoOf(Profile profile) {
  for (const ProfileInfo& info : Profiles())
    if (info.profile == profile) return info;
  return Profiles().front();
}

// An exact, case-sensitive match on the -p name: "rime" finds the Rime row, "Rime" finds nothing.
const ProfileInfo* FindProfile(std::u16string_view name) {
  for (const ProfileInfo& info : Profiles())
    if (name == info.name) return &info;
  return nullptr;
}

// Only DefaultWriter and GoogleTsvWriter are given cache, and only MicrosoftWriter gets
// options.position (2 unless set); the others take nothing.
std::unique_ptr<ProfileWriter> MakeWriter(Profile profile, SyllableCache& cache, const WriterOptions& options) {
  switch (profile) {
    case Profile::Default: return std::make_unique<DefaultWriter>(cache);
    case Profile::GoogleTsv: return std::make_unique<GoogleTsvWriter>(cache);
    case Profile::Rime: return std::make_unique<RimeWriter>();
    case Profile::Fcitx5: return std::make_unique<Fcitx5Writer>();
    case Profile::Microsoft: return std::make_unique<MicrosoftWriter>(options.position);
    case Profile::Libpinyin: return std::make_unique<LibpinyinWriter>();
    case Profile::Gboard: return std::make_unique<GboardWriter>();
    case Profile::Macos: return std::make_unique<MacosWriter>();
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  return nullptr;
}
}  // namespace lorvane

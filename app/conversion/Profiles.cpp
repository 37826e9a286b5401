#include "Profiles.h"

#include "DefaultWriter.h"
#include "Fcitx5Writer.h"
#include "GoogleTsvWriter.h"
#include "RimeWriter.h"

namespace lorvane {
const std::vector<ProfileInfo>& Profiles() {
  static const std::vector<ProfileInfo> kProfiles = {
      {Profile::Default, u"default", u"Google 拼音", u".txt", u"每行 词 拼音 拼音…（默认）",
       u"在 Google 拼音输入法的用户词典设置中导入", u"Google 拼音"},
      {Profile::GoogleTsv, u"google-tsv", u"Google 拼音（TSV）", u".txt", u"每行 词<TAB>1<TAB>拼音 拼音…",
       u"在 Google 拼音输入法的用户词典设置中导入", u"Google 拼音"},
      {Profile::Rime, u"rime", u"Rime", u".dict.yaml", u"Rime 的 名字.dict.yaml（UTF-8），每行 词<TAB>拼音 拼音<TAB>1",
       u"放进 Rime 的用户文件夹，在词典中 import_tables 引用，再重新部署", u"Rime"},
      {Profile::Fcitx5, u"fcitx5", u"fcitx5", u".txt", u"fcitx5（libime）的文本词典（UTF-8），每行 词 拼音'拼音 0",
       u"用 libime_pinyindict 编译，放进 ~/.local/share/fcitx5/pinyin/dictionaries/", u"fcitx5"},
  };
  return kProfiles;
}

const ProfileInfo& InfoOf(Profile profile) {
  for (const ProfileInfo& info : Profiles())
    if (info.profile == profile) return info;
  return Profiles().front();
}

const ProfileInfo* FindProfile(std::u16string_view name) {
  for (const ProfileInfo& info : Profiles())
    if (name == info.name) return &info;
  return nullptr;
}

std::unique_ptr<ProfileWriter> MakeWriter(Profile profile, SyllableCache& cache) {
  switch (profile) {
    case Profile::Default: return std::make_unique<DefaultWriter>(cache);
    case Profile::GoogleTsv: return std::make_unique<GoogleTsvWriter>(cache);
    case Profile::Rime: return std::make_unique<RimeWriter>();
    case Profile::Fcitx5: return std::make_unique<Fcitx5Writer>();
  }
  return nullptr;
}
}  // namespace lorvane

#include "Profiles.h"

#include <algorithm>
#include <ctime>

#include "TextUtf8.h"

namespace {
// ü after l and n is written v (lv, nv, lve, nve) by both engines, as are
// the dictionaries of Rime's own pinyin schemas; after j, q and x it is
// written u, as pinyin always writes it.
std::string_view Respelled(std::string_view s) {
  if (s == "lue") return "lve";
  if (s == "nue") return "nve";
  if (s == "jv") return "ju";
  if (s == "qv") return "qu";
  if (s == "xv") return "xu";
  return s;
}

bool LowerAscii(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Rime: any syllable of lower-case letters, since its dictionary defines the
// syllables and a schema's speller reads them from it; no length limit
// (librime 1.8 takes and offers words of a thousand characters).
class RimeWriter : public LineWriter {
 public:
  std::string Header(const std::u16string& path) const override {
    char date[16] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) std::strftime(date, sizeof date, "%Y-%m-%d", local);
    return "# Rime dictionary\n"
           "# encoding: utf-8\n"
           "#\n"
           "# Made by Lorvane from a word list.\n"
           "\n"
           "---\n"
           "name: " +
           YamlScalar(RimeDictionaryName(path)) +
           "\n"
           "version: \"" +
           date +
           "\"\n"
           "sort: by_weight\n"
           "...\n"
           "\n";
  }
  void Line(std::string_view word, const WordSyllables& spelled, std::string& out) const override {
    out.append(word);
    out += '\t';
    for (size_t i = 0; i < spelled.size(); ++i) {
      if (i) out += ' ';
      out.append(spelled[i]);
    }
    out.append("\t1\n");
  }

 protected:
  std::string_view SpellOne(std::string_view syllable) const override {
    const std::string_view s = Respelled(syllable);
    return LowerAscii(s) ? s : std::string_view();
  }

 private:
  // A YAML string, double-quoted: a plain scalar such as null, yes, 123 or
  // 0x10 would be read back as something other than the name.
  static std::string YamlScalar(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        static const char kHex[] = "0123456789abcdef";
        quoted += "\\x";
        quoted += kHex[(c >> 4) & 0xF];
        quoted += kHex[c & 0xF];
        continue;
      }
      quoted += c;
    }
    return quoted + "\"";
  }
};

// fcitx5: libime's text dictionary, as libime_pinyindict compiles it. It
// knows only its own syllables (kLibimeSyllables) and stops the whole
// compilation at the first it does not; it takes words of any length.
class Fcitx5Writer : public LineWriter {
 public:
  void Line(std::string_view word, const WordSyllables& spelled, std::string& out) const override {
    out.append(word);
    out += ' ';
    for (size_t i = 0; i < spelled.size(); ++i) {
      if (i) out += '\'';
      out.append(spelled[i]);
    }
    out.append(" 0\n");
  }

 protected:
  std::string_view SpellOne(std::string_view syllable) const override {
    const std::string_view s = Respelled(syllable);
    const auto begin = std::begin(kLibimeSyllables), end = std::end(kLibimeSyllables);
    const auto at = std::lower_bound(begin, end, s, [](const char* a, std::string_view b) { return a < b; });
    return at != end && *at == s ? s : std::string_view();
  }
};

// The file name within path.
std::u16string FileName(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

const char16_t kRimeSuffix[] = u".dict.yaml";

// ASCII letters in lower case, everything else as it is.
std::u16string FoldedAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}
}  // namespace

const std::vector<ProfileInfo>& ProfileTable() {
  static const std::vector<ProfileInfo> table = {
      {Profile::Default, "default", u"Google 拼音", u"dic", u"Google辞典文件|*.dic",
       u"Google 拼音输入法：属性设置 → 词典 → 导入用户词典"},
      {Profile::GoogleTsv, "google-tsv", u"Google 拼音（TSV）", u"txt", u"Google 拼音 TSV 词库|*.txt",
       u"Google 拼音输入法：属性设置 → 词典 → 导入用户词典"},
      {Profile::Rime, "rime", u"Rime", u"dict.yaml", u"Rime 词典|*.dict.yaml",
       u"放进 Rime 的用户文件夹，在所用词典的 import_tables 里加上它的名字，再重新部署"},
      {Profile::Fcitx5, "fcitx5", u"fcitx5 拼音", u"txt", u"fcitx5 拼音词库|*.txt",
       u"fcitx5 配置 → 拼音 → 词典 → 导入 → 从文件导入"},
  };
  return table;
}

const ProfileInfo& InfoOf(Profile profile) {
  for (const ProfileInfo& info : ProfileTable())
    if (info.profile == profile) return info;
  return ProfileTable().front();
}

const ProfileInfo* FindProfile(std::string_view name) {
  for (const ProfileInfo& info : ProfileTable())
    if (name == info.name) return &info;
  return nullptr;
}

std::string LineWriter::Header(const std::u16string&) const { return {}; }

Refusal LineWriter::Spell(const WordSyllables& syllables, WordSyllables& spelled, std::string& unknown) const {
  spelled.clear();
  for (size_t i = 0; i < syllables.size(); ++i) {
    const std::string_view s = SpellOne(syllables[i]);
    if (s.empty()) {
      unknown.assign(syllables[i]);
      return Refusal::UnknownSyllable;
    }
    spelled.push_back(s);
  }
  if (MaxCharacters() && syllables.size() > MaxCharacters()) return Refusal::TooLong;
  return Refusal::None;
}

ReadingMode DefaultReadings(Profile p) {
  switch (p) {
    case Profile::Default:
    case Profile::GoogleTsv: return ReadingMode::Char;
    default: return ReadingMode::Phrase;
  }
}

std::unique_ptr<LineWriter> MakeLineWriter(Profile profile) {
  switch (profile) {
    case Profile::Rime: return std::make_unique<RimeWriter>();
    case Profile::Fcitx5: return std::make_unique<Fcitx5Writer>();
    default: return nullptr;
  }
}

bool IsRimeDictionaryFileName(const std::u16string& path) {
  const std::u16string name = FileName(path);
  const size_t n = std::char_traits<char16_t>::length(kRimeSuffix);
  return name.size() > n && name.compare(name.size() - n, n, kRimeSuffix) == 0;
}

std::string RimeDictionaryName(const std::u16string& path) {
  if (path == u"-") return "lorvane";
  std::u16string name = FileName(path);
  if (IsRimeDictionaryFileName(path)) {
    name.resize(name.size() - std::char_traits<char16_t>::length(kRimeSuffix));
  } else {
    const size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    // What is left of a name meant as NAME.dict.yaml (words.dict.yml,
    // words.dict.yaml.txt, Words.DICT.YAML) is no part of the name.
    for (const std::u16string suffix : {u".dict.yaml", u".dict"}) {
      if (name.size() > suffix.size() && FoldedAscii(name.substr(name.size() - suffix.size())) == suffix) {
        name.resize(name.size() - suffix.size());
        break;
      }
    }
  }
  return name.empty() ? "lorvane" : Utf16ToUtf8(name);
}

// The dictionary profiles and, for the UTF-8 ones, how each writes a line
// for its engine. Where a word's syllables come from is not their concern:
// the conversion hands them the syllables of each word as ASCII text and the
// word as UTF-8, and a profile spells, checks and lays them out.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseReadings.h"

// What a dictionary line holds.
enum class Profile {
  Default,    // word, then a space and a syllable per character; CR LF between lines
  GoogleTsv,  // word, TAB, 1, TAB, syllables; CR LF after each; words lacking a syllable left out
  Rime,       // NAME.dict.yaml: a header, then word, TAB, syllables, TAB, weight; UTF-8, LF
  Fcitx5,     // libime's text dictionary: word, space, syl'syl, space, 0; UTF-8, LF
};

// What the front ends show and offer for a profile.
struct ProfileInfo {
  Profile profile;
  const char* name;             // lorvane-cli's -p
  const char16_t* displayName;  // as the window lists it
  const char16_t* extension;    // the dictionary file's, without its dot
  const char16_t* filter;       // the save chooser's file type: "description|pattern"
  const char16_t* importHint;   // one line: how the engine takes the file in
};

// Every profile, in the order the front ends list them: the program's own
// format first.
const std::vector<ProfileInfo>& ProfileTable();
// The entry of a profile.
const ProfileInfo& InfoOf(Profile profile);
// The profile that -p calls name; nullptr for none.
const ProfileInfo* FindProfile(std::string_view name);

// The readings a profile's dictionary gets when none are asked for: the
// library's for default and google-tsv (what the window writes, byte for
// byte), whole words for the engines' own formats. Every front end asks this.
ReadingMode DefaultReadings(Profile p);

// True for the profiles written in UTF-8 through a LineWriter.
inline bool IsUtf8Profile(Profile p) { return p == Profile::Rime || p == Profile::Fcitx5; }

// The syllables of one word, as ASCII text, in order.
class WordSyllables {
 public:
  void clear() {
    bytes_.clear();
    ends_.clear();
  }
  void push_back(std::string_view syllable) {
    bytes_.append(syllable);
    ends_.push_back(bytes_.size());
  }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i ? ends_[i - 1] : 0;
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string bytes_;
  std::vector<size_t> ends_;
};

// Why an engine cannot take a word.
enum class Refusal { None, UnknownSyllable, TooLong };

// One UTF-8 profile's way with lines.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // The bytes before the first line of the dictionary at path.
  virtual std::string Header(const std::u16string& path) const;
  // Spells a word's syllables (one per character) as the engine reads them
  // into spelled; otherwise says why the engine cannot take the word, with
  // the first syllable it does not know in unknown.
  Refusal Spell(const WordSyllables& syllables, WordSyllables& spelled, std::string& unknown) const;
  // Appends the word's line, its end included.
  virtual void Line(std::string_view word, const WordSyllables& spelled, std::string& out) const = 0;
  // The most characters a word may have for the engine; 0 for no limit.
  virtual size_t MaxCharacters() const { return 0; }

 protected:
  // The engine's spelling of one syllable; empty when it does not know it.
  virtual std::string_view SpellOne(std::string_view syllable) const = 0;
};

// The writer of a UTF-8 profile; nullptr for the others.
std::unique_ptr<LineWriter> MakeLineWriter(Profile profile);

// Rime's name for the dictionary written to path: the file's name less
// ".dict.yaml" (or, failing that, less its last extension); "lorvane" for
// standard output ("-").
std::string RimeDictionaryName(const std::u16string& path);
// Whether Rime finds a dictionary at path under its name (NAME.dict.yaml).
bool IsRimeDictionaryFileName(const std::u16string& path);

// The syllables libime (fcitx5) knows, in byte order, with ü written v.
inline constexpr const char* kLibimeSyllables[] = {
    "a",      "ai",    "an",    "ang",   "ao",    "ba",    "bai",   "ban",   "bang",  "bao",    "bei",   "ben",
    "beng",   "bi",    "bian",  "biang", "biao",  "bie",   "bin",   "bing",  "bo",    "bu",     "ca",    "cai",
    "can",    "cang",  "cao",   "ce",    "cen",   "ceng",  "cha",   "chai",  "chan",  "chang",  "chao",  "che",
    "chen",   "cheng", "chi",   "chong", "chou",  "chu",   "chua",  "chuai", "chuan", "chuang", "chui",  "chun",
    "chuo",   "ci",    "cong",  "cou",   "cu",    "cuan",  "cui",   "cun",   "cuo",   "da",     "dai",   "dan",
    "dang",   "dao",   "de",    "dei",   "den",   "deng",  "di",    "dia",   "dian",  "diao",   "die",   "ding",
    "diu",    "dong",  "dou",   "du",    "duan",  "dui",   "dun",   "duo",   "e",     "ei",     "en",    "eng",
    "er",     "fa",    "fan",   "fang",  "fei",   "fen",   "feng",  "fiao",  "fo",    "fou",    "fu",    "ga",
    "gai",    "gan",   "gang",  "gao",   "ge",    "gei",   "gen",   "geng",  "gong",  "gou",    "gu",    "gua",
    "guai",   "guan",  "guang", "gui",   "gun",   "guo",   "ha",    "hai",   "han",   "hang",   "hao",   "he",
    "hei",    "hen",   "heng",  "hong",  "hou",   "hu",    "hua",   "huai",  "huan",  "huang",  "hui",   "hun",
    "huo",    "ji",    "jia",   "jian",  "jiang", "jiao",  "jie",   "jin",   "jing",  "jiong",  "jiu",   "ju",
    "juan",   "jue",   "jun",   "ka",    "kai",   "kan",   "kang",  "kao",   "ke",    "kei",    "ken",   "keng",
    "kong",   "kou",   "ku",    "kua",   "kuai",  "kuan",  "kuang", "kui",   "kun",   "kuo",    "la",    "lai",
    "lan",    "lang",  "lao",   "le",    "lei",   "leng",  "li",    "lia",   "lian",  "liang",  "liao",  "lie",
    "lin",    "ling",  "liu",   "lo",    "long",  "lou",   "lu",    "luan",  "lun",   "luo",    "lv",    "lve",
    "m",      "ma",    "mai",   "man",   "mang",  "mao",   "me",    "mei",   "men",   "meng",   "mi",    "mian",
    "miao",   "mie",   "min",   "ming",  "miu",   "mo",    "mou",   "mu",    "n",     "na",     "nai",   "nan",
    "nang",   "nao",   "ne",    "nei",   "nen",   "neng",  "ng",    "ni",    "nia",   "nian",   "niang", "niao",
    "nie",    "nin",   "ning",  "niu",   "nong",  "nou",   "nu",    "nuan",  "nun",   "nuo",    "nv",    "nve",
    "o",      "ou",    "pa",    "pai",   "pan",   "pang",  "pao",   "pei",   "pen",   "peng",   "pi",    "pian",
    "piao",   "pie",   "pin",   "ping",  "po",    "pou",   "pu",    "qi",    "qia",   "qian",   "qiang", "qiao",
    "qie",    "qin",   "qing",  "qiong", "qiu",   "qu",    "quan",  "que",   "qun",   "r",      "ran",   "rang",
    "rao",    "re",    "ren",   "reng",  "ri",    "rong",  "rou",   "ru",    "rua",   "ruan",   "rui",   "run",
    "ruo",    "sa",    "sai",   "san",   "sang",  "sao",   "se",    "sen",   "seng",  "sha",    "shai",  "shan",
    "shang",  "shao",  "she",   "shei",  "shen",  "sheng", "shi",   "shou",  "shu",   "shua",   "shuai", "shuan",
    "shuang", "shui",  "shun",  "shuo",  "si",    "song",  "sou",   "su",    "suan",  "sui",    "sun",   "suo",
    "ta",     "tai",   "tan",   "tang",  "tao",   "te",    "tei",   "teng",  "ti",    "tian",   "tiao",  "tie",
    "ting",   "tong",  "tou",   "tu",    "tuan",  "tui",   "tun",   "tuo",   "wa",    "wai",    "wan",   "wang",
    "wei",    "wen",   "weng",  "wo",    "wu",    "xi",    "xia",   "xian",  "xiang", "xiao",   "xie",   "xin",
    "xing",   "xiong", "xiu",   "xu",    "xuan",  "xue",   "xun",   "ya",    "yan",   "yang",   "yao",   "ye",
    "yi",     "yin",   "ying",  "yo",    "yong",  "you",   "yu",    "yuan",  "yue",   "yun",    "za",    "zai",
    "zan",    "zang",  "zao",   "ze",    "zei",   "zen",   "zeng",  "zha",   "zhai",  "zhan",   "zhang", "zhao",
    "zhe",    "zhei",  "zhen",  "zheng", "zhi",   "zhong", "zhou",  "zhu",   "zhua",  "zhuai",  "zhuan", "zhuang",
    "zhui",   "zhun",  "zhuo",  "zi",    "zong",  "zou",   "zu",    "zuan",  "zui",   "zun",    "zuo"};

// googlepinyin_probe: a Lorvane dictionary imported into Google Pinyin's
// engine (libgooglepinyin, the Android PinyinIME decoder), then tried.
//
//   googlepinyin_probe SYSTEM_DICT USER_DICT DICTIONARY [default|google-tsv] < queries
//
// DICTIONARY is lorvane-cli's output in that profile (code page 936, CR LF):
// "word syl syl ..." or "word<TAB>1<TAB>syl syl ...". Each line goes into the
// user dictionary USER_DICT (made anew) as the engine's import record
// "syl syl,word,1,time;" through UserDict::put_lemmas_no_sync_from_utf16le_string,
// the user dictionary being closed and opened again every 30 new words (it
// silently loses entries once more than 32 go in while it is open). A line
// the engine cannot take is reported and left out:
//   "refused<TAB>LINE<TAB>reason<TAB>text" with reason one of no-syllable
//   (a blank where a syllable belongs), too-long (over 8 characters),
//   unknown-syllable (not in the engine's spelling table) or not-stored.
// Then the decoder opens SYSTEM_DICT with USER_DICT, and each query line,
// "keys<TAB>word", is searched: the word is offered when a candidate is
// exactly the word and choosing it fixes the whole input, with exactly the
// word to commit. One line per query: "offered<TAB>keys<TAB>word" or
// "missing<TAB>keys<TAB>word<TAB>first candidates". Summary on stderr.
#include <iconv.h>
#include <pinyinime.h>
#include <spellingtrie.h>
#include <splparser.h>
#include <userdict.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ime_pinyin::char16;
using ime_pinyin::uint16;

namespace {
constexpr int kReopenEvery = 30;

std::u16string Convert(const std::string& bytes, const char* from) {
  iconv_t cd = iconv_open("UTF-16LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* to = out.data();
  size_t outLeft = out.size();
  const size_t r = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return {};
  std::u16string text((out.size() - outLeft) / 2, u'\0');
  std::memcpy(text.data(), out.data(), text.size() * 2);
  return text;
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6), out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12), out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18), out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct Entry {
  std::u16string word;
  std::vector<std::string> syllables;  // an empty one where the line has a blank
};

// One dictionary line in the profile's layout.
bool ParseLine(const std::u16string& line, bool tsv, Entry& entry) {
  std::u16string syllables;
  if (tsv) {
    const size_t tab1 = line.find(u'\t');
    const size_t tab2 = tab1 == std::u16string::npos ? tab1 : line.find(u'\t', tab1 + 1);
    if (tab2 == std::u16string::npos) return false;
    entry.word = line.substr(0, tab1);
    syllables = u" " + line.substr(tab2 + 1);
  } else {
    // The word has no spaces of its own in the lines this test reads.
    const size_t space = line.find(u' ');
    if (space == std::u16string::npos) return false;
    entry.word = line.substr(0, space);
    syllables = line.substr(space);
  }
  entry.syllables.clear();
  // One syllable after each space, blank ones included.
  for (size_t at = 0; at < syllables.size();) {
    const size_t next = syllables.find(u' ', at + 1);
    const std::u16string s = syllables.substr(at + 1, next == std::u16string::npos ? next : next - at - 1);
    entry.syllables.emplace_back(s.begin(), s.end());
    at = next == std::u16string::npos ? syllables.size() : next;
  }
  return true;
}

// Why the engine cannot take the entry, or nullptr.
const char* Refusal(const Entry& e, ime_pinyin::SpellingParser& parser, std::vector<uint16>& ids) {
  if (e.syllables.size() != e.word.size()) return "no-syllable";
  for (const std::string& s : e.syllables)
    if (s.empty()) return "no-syllable";
  if (e.word.size() > ime_pinyin::kMaxLemmaSize) return "too-long";
  ids.clear();
  for (const std::string& s : e.syllables) {
    uint16 id[2], start[3];
    bool last_is_pre = false;
    const uint16 n = parser.splstr_to_idxs_f(s.c_str(), static_cast<uint16>(s.size()), id, start, 2, last_is_pre);
    if (n != 1 || start[1] != s.size() || !ime_pinyin::SpellingTrie::get_instance().is_full_id(id[0]))
      return "unknown-syllable";
    ids.push_back(id[0]);
  }
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[4], "default") != 0 && std::strcmp(argv[4], "google-tsv") != 0)) {
    std::fprintf(stderr, "usage: googlepinyin_probe SYSTEM_DICT USER_DICT DICTIONARY default|google-tsv < queries\n");
    return 2;
  }
  const char* system = argv[1];
  const char* user = argv[2];
  const bool tsv = std::strcmp(argv[4], "google-tsv") == 0;
  std::ifstream in(argv[3], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "googlepinyin_probe: cannot read %s\n", argv[3]);
    return 2;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::u16string text = Convert(bytes.str(), "CP936");
  std::remove(user);

  // The spelling table comes with the system dictionary.
  if (!ime_pinyin::im_open_decoder(system, user)) {
    std::fprintf(stderr, "googlepinyin_probe: the decoder does not open %s\n", system);
    return 2;
  }
  ime_pinyin::im_close_decoder();
  if (!ime_pinyin::im_open_decoder(system, user)) return 2;
  ime_pinyin::SpellingParser parser;

  auto userDict = std::make_unique<ime_pinyin::UserDict>();
  auto open = [&] {
    userDict = std::make_unique<ime_pinyin::UserDict>();
    return userDict->load_dict(user, ime_pinyin::kUserDictIdStart, ime_pinyin::kUserDictIdEnd);
  };
  if (!open()) {
    std::fprintf(stderr, "googlepinyin_probe: the user dictionary %s does not open\n", user);
    return 2;
  }
  unsigned long lines = 0, imported = 0, refused = 0, sinceOpen = 0;
  const std::string now = std::to_string(static_cast<long long>(std::time(nullptr)));
  std::vector<uint16> ids;
  Entry entry;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(at, end - at);
    at = end == text.size() ? end : end + 2;
    ++lines;
    if (!ParseLine(line, tsv, entry)) continue;
    const char* why = Refusal(entry, parser, ids);
    if (!why) {
      if (sinceOpen == kReopenEvery) {
        userDict->close_dict();
        if (!open()) return 2;
        sinceOpen = 0;
      }
      std::string pinyin;
      for (const std::string& s : entry.syllables) pinyin += (pinyin.empty() ? "" : " ") + s;
      std::u16string record(pinyin.begin(), pinyin.end());
      record += u"," + entry.word + u",1,";
      record += std::u16string(now.begin(), now.end()) + u";";
      userDict->put_lemmas_no_sync_from_utf16le_string(reinterpret_cast<char16*>(record.data()),
                                                       static_cast<int>(record.size()));
      ++sinceOpen;
      std::u16string word = entry.word;
      if (userDict->get_lemma_id(reinterpret_cast<char16*>(word.data()), ids.data(), static_cast<uint16>(ids.size())) ==
          0)
        why = "not-stored";
    }
    if (why) {
      ++refused;
      std::printf("refused\t%lu\t%s\t%s\n", lines, why, ToUtf8(line).c_str());
    } else {
      ++imported;
    }
  }
  userDict->close_dict();
  userDict.reset();
  ime_pinyin::im_close_decoder();
  std::fprintf(stderr, "googlepinyin_probe: %lu lines, %lu imported, %lu refused\n", lines, imported, refused);

  if (!ime_pinyin::im_open_decoder(system, user)) {
    std::fprintf(stderr, "googlepinyin_probe: the decoder does not open %s with %s\n", system, user);
    return 2;
  }
  unsigned long offered = 0, missing = 0;
  std::string query;
  char16 candidate[ime_pinyin::kMaxSearchSteps + 1];
  while (std::getline(std::cin, query)) {
    const size_t tab = query.find('\t');
    if (tab == std::string::npos) continue;
    const std::string keys = query.substr(0, tab), word = query.substr(tab + 1);
    ime_pinyin::im_reset_search();
    const size_t count = ime_pinyin::im_search(keys.c_str(), keys.size());
    std::string shown;
    size_t index = count;
    for (size_t i = 0; i < count; ++i) {
      if (!ime_pinyin::im_get_candidate(i, candidate, ime_pinyin::kMaxSearchSteps + 1)) continue;
      const std::string c = ToUtf8(reinterpret_cast<const char16_t*>(candidate));
      if (index == count && c == word) index = i;
      if (i < 5) shown += (i ? " " : "") + c;
    }
    bool committed = false;
    if (index < count) {
      ime_pinyin::im_choose(index);
      const uint16* start = nullptr;
      const size_t spellings = ime_pinyin::im_get_spl_start_pos(start);
      const size_t fixed = ime_pinyin::im_get_fixed_len();
      size_t decoded = 0;
      ime_pinyin::im_get_sps_str(&decoded);
      // Every spelling fixed, and the whole input decoded: candidate 0 is
      // then the sentence to commit.
      if (fixed == spellings && decoded == keys.size() &&
          ime_pinyin::im_get_candidate(0, candidate, ime_pinyin::kMaxSearchSteps + 1)) {
        const std::u16string all(reinterpret_cast<const char16_t*>(candidate));
        committed = ToUtf8(all.substr(0, fixed)) == word;
      }
    }
    if (committed) {
      ++offered;
      std::printf("offered\t%s\t%s\n", keys.c_str(), word.c_str());
    } else {
      ++missing;
      std::printf("missing\t%s\t%s\t%s\n", keys.c_str(), word.c_str(), shown.c_str());
    }
  }
  ime_pinyin::im_close_decoder();
  std::fprintf(stderr, "googlepinyin_probe: %lu offered, %lu missing\n", offered, missing);
  return 0;
}

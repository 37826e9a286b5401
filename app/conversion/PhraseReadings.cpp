#include "PhraseReadings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "Failure.h"
#include "Files.h"
#include "HalvikBinding.h"
#include "TextUtf8.h"
#include "WordList.h"

namespace lorvane {
namespace {
// The library's own syllables, slot 1 first, so that phrase mode never
// writes a syllable the library could not.
constexpr uint16_t kSlotCount = 410;
const char* const kSyllables[kSlotCount] = {
#include "data/SyllableList.inc"
};

const std::unordered_map<std::string_view, uint16_t>& SlotsByName() {
  static const std::unordered_map<std::string_view, uint16_t> slots = [] {
    std::unordered_map<std::string_view, uint16_t> m;
    for (uint16_t i = 0; i < kSlotCount; ++i) m.emplace(kSyllables[i], static_cast<uint16_t>(i + 1));
    return m;
  }();
  return slots;
}

// A syllable as people write it (Xing, xing2, lü, lu:e, lve) in the
// library's spelling; empty when it is none.
std::string Spelled(std::string_view token) {
  std::string s;
  for (size_t i = 0; i < token.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(token[i]);
    if (b == 0xC3 && i + 1 < token.size() && (token[i + 1] == '\xBC' || token[i + 1] == '\x9C')) {
      s += 'v';  // ü, Ü
      ++i;
    } else if (b == ':' && !s.empty() && s.back() == 'u') {
      s.back() = 'v';  // u:
    } else if (b >= 'A' && b <= 'Z') {
      s += static_cast<char>(b - 'A' + 'a');
    } else {
      s += static_cast<char>(b);
    }
  }
  if (!s.empty() && s.back() >= '0' && s.back() <= '5') s.pop_back();  // a tone number
  if (s == "lve" || s == "nve") s[1] = 'u';
  return s;
}

std::vector<std::string_view> SplitOn(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Syllables separated by any run of spaces; false with why on a bad one.
bool ParseSyllables(std::string_view text, std::vector<uint16_t>& slots, std::string& why) {
  slots.clear();
  for (std::string_view token : SplitOn(text, ' ')) {
    if (token.empty()) continue;
    const uint16_t slot = PhraseReadings::SlotOf(Spelled(token));
    if (!slot) {
      why = "“" + std::string(token) + "”不是拼音库里的音节";
      return false;
    }
    slots.push_back(slot);
  }
  if (slots.empty()) why = "没有拼音";
  return !slots.empty();
}

bool HasSurrogate(std::u16string_view s) {
  return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; });
}

std::string Count(size_t n) { return std::to_string(n); }

const char kTableRole[] = "拼音短语表 ";
const char kUserRole[] = "短语文件 ";

// A phrases file's bytes, its role naming it in every failure. An empty file
// has none: an empty table.
std::string FileBytes(const std::u16string& path16, const std::string& role) {
  const std::string path = Utf16ToUtf8(path16);
  const FileStatus status = StatFile(path16);
  if (!status.exists) throw Failure("找不到" + role + path);
  if (status.folder) throw Failure("无法打开" + role + path + "：这是一个文件夹");
  File file;
  if (!file.OpenToRead(path16)) throw Failure("无法打开" + role + path + "：" + FileErrorReason(LastSystemError()));
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const int64_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) throw Failure("无法读取" + role + path + "：" + FileErrorReason(LastSystemError()));
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

constexpr uint8_t kUser = 1;  // the user's own
constexpr uint8_t kWeak = 2;  // only one source that is not Mainland gives it

// What a character with no line in the table costs in a split (see
// tools/gen_phrases.py: a rare character's -ln share, in hundredths).
constexpr uint16_t kUnlistedCost = 1453;

// Twelve bytes: the split looks one up for every character it reads.
struct CharInfo {
  // The lengths of the phrases that start with the character, bit k for
  // length k (bit 31: 31 units or more, up to longest), so that a split
  // looks up only those: most characters start none.
  uint32_t lengths = 0;
  uint16_t tableSlot = 0, userSlot = 0;
  uint16_t cost = kUnlistedCost;
  uint8_t longest = 0;  // at most 255
  bool doubtful : 1;
  bool userPhrase : 1;  // one of the user's phrases starts with it
  CharInfo() : doubtful(false), userPhrase(false) {}
};
}  // namespace

struct PhraseReadings::Tables {
  struct Entry {
    uint32_t key = 0, slots = 0;
    uint16_t length = 0;  // 0: free
    uint16_t cost = 0;    // in a split; the user's words cost nothing
    uint8_t flags = 0;
  };

  std::vector<CharInfo> chars = std::vector<CharInfo>(0x10000);
  // A bit per hash of each phrase's first two units: most places in most
  // words start no phrase, and this says so without a look in entries.
  std::vector<uint64_t> pairs = std::vector<uint64_t>(1 << 14);
  static size_t PairBit(char16_t a, char16_t b) { return ((a * 40503u) ^ b) & 0xFFFFF; }
  bool MayStart(char16_t a, char16_t b) const {
    const size_t bit = PairBit(a, b);
    return pairs[bit >> 6] >> (bit & 63) & 1u;
  }
  std::unordered_map<char16_t, std::string> others;
  // Open addressing over the words' UTF-16 units, kept in keys.
  std::vector<Entry> entries = std::vector<Entry>(1 << 12);
  std::u16string keys;
  std::vector<uint16_t> slots;
  size_t used = 0, tableEntries = 0, userEntries = 0;

  static uint32_t Hash(std::u16string_view s) {
    uint32_t h = 2166136261u;
    for (const char16_t c : s) h = (h ^ c) * 16777619u;
    return h;
  }
  std::u16string_view Key(const Entry& e) const { return std::u16string_view(keys).substr(e.key, e.length); }

  const Entry* Find(std::u16string_view word) const {
    const size_t mask = entries.size() - 1;
    for (size_t i = Hash(word) & mask;; i = (i + 1) & mask) {
      const Entry& e = entries[i];
      if (!e.length) return nullptr;
      if (e.length == word.size() && Key(e) == word) return &e;
    }
  }

  // Adds the word or replaces what it had.
  void Put(std::u16string_view word, const std::vector<uint16_t>& reading, uint16_t cost, uint8_t flags) {
    if ((used + 1) * 2 > entries.size()) Grow();
    const size_t mask = entries.size() - 1;
    size_t i = Hash(word) & mask;
    while (entries[i].length && !(entries[i].length == word.size() && Key(entries[i]) == word)) i = (i + 1) & mask;
    Entry& e = entries[i];
    if (!e.length) {
      e.key = static_cast<uint32_t>(keys.size());
      e.length = static_cast<uint16_t>(word.size());
      keys.append(word);
      ++used;
    }
    e.slots = static_cast<uint32_t>(slots.size());
    e.cost = cost;
    e.flags = flags;
    slots.insert(slots.end(), reading.begin(), reading.end());
    const size_t bit = PairBit(word[0], word[1]);
    pairs[bit >> 6] |= uint64_t{1} << (bit & 63);
    CharInfo& first = chars[word[0]];
    first.lengths |= 1u << std::min<size_t>(word.size(), 31);
    first.longest = std::max(first.longest, static_cast<uint8_t>(std::min<size_t>(word.size(), 255)));
    if (flags & kUser) first.userPhrase = true;
  }

  void Grow() {
    std::vector<Entry> old(entries.size() * 2);
    old.swap(entries);
    const size_t mask = entries.size() - 1;
    for (const Entry& e : old) {
      if (!e.length) continue;
      size_t i = Hash(Key(e)) & mask;
      while (entries[i].length) i = (i + 1) & mask;
      entries[i] = e;
    }
  }

  // One word being read: in which mode, and where its readings go.
  struct Reading {
    std::u16string_view word;
    bool phrase;
    std::vector<CharReading>& out;
  };
  bool Usable(const Reading& r, const Entry* e) const { return e && (r.phrase || (e->flags & kUser)); }
  // The phrase lengths that may start with c in this mode.
  uint32_t Lengths(const Reading& r, const CharInfo& c) const { return r.phrase || c.userPhrase ? c.lengths : 0u; }
  void Fill(const Reading& r, const Entry& e, size_t at) const;
  void Alone(const Reading& r, size_t i) const;
  bool AnyPhrase(const Reading& r) const;
  void CheapestSplit(const Reading& r) const;
};

PhraseReadings::PhraseReadings() : t_(std::make_unique<Tables>()) {}
PhraseReadings::PhraseReadings(PhraseReadings&&) noexcept = default;
PhraseReadings& PhraseReadings::operator=(PhraseReadings&&) noexcept = default;
PhraseReadings::~PhraseReadings() = default;

std::string_view PhraseReadings::Syllable(uint16_t slot) {
  return slot >= 1 && slot <= kSlotCount ? std::string_view(kSyllables[slot - 1]) : std::string_view();
}

uint16_t PhraseReadings::SlotOf(std::string_view syllable) {
  const auto& slots = SlotsByName();
  const auto it = slots.find(syllable);
  return it == slots.end() ? 0 : it->second;
}

uint16_t PhraseReadings::SlotOfWritten(std::string_view syllable) { return SlotOf(Spelled(syllable)); }

const char* PhraseReadings::FileName() { return "phrases.txt"; }

std::filesystem::path PhraseReadings::ShippedTable() { return HalvikBinding::ProgramFolder() / FileName(); }

void PhraseReadings::LoadTable(const std::filesystem::path& file) {
  const std::string bytes = FileBytes(file.u16string(), kTableRole);
  // UTF-8; a replaced table may carry the byte-order mark of an editor,
  // UTF-16's among them.
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))
    return LoadTableText(Utf16ToUtf8(DecodeWordList(bytes)), file.u8string());
  const size_t mark = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  LoadTableText(std::string_view(bytes).substr(mark), file.u8string());
}

void PhraseReadings::LoadTableText(std::string_view utf8, const std::string& name) {
  Tables& t = *t_;
  std::vector<uint16_t> reading, other;
  std::string why;
  size_t number = 0;
  auto bad = [&](const std::string& what) {
    throw Failure(kTableRole + name + " 第 " + Count(number) + " 行有误：" + what);
  };
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = SplitOn(line, '\t');
    if (fields.size() < 2 || fields.size() > 4) bad("应为 文字<TAB>拼音[<TAB>代价[<TAB>标记]]");
    const std::u16string text = Utf8ToUtf16(std::string(fields[0]));
    if (text.empty() || text.find(u'\uFFFD') != std::u16string::npos || HasSurrogate(text))
      bad("文字不是基本平面内的 UTF-8 文字");
    if (!ParseSyllables(fields[1], reading, why)) bad(why);
    if (reading.size() != text.size()) bad("拼音的音节数与字数不同");
    // No cost: as rare as a character with no line.
    unsigned cost = kUnlistedCost;
    if (fields.size() >= 3) {
      const char* const costEnd = fields[2].data() + fields[2].size();
      const std::from_chars_result parsed = std::from_chars(fields[2].data(), costEnd, cost);
      if (fields[2].empty() || parsed.ec != std::errc() || parsed.ptr != costEnd || cost > 0xFFFF)
        bad("代价应为 0 到 65535 的整数");
    }
    if (text.size() == 1) {
      CharInfo& c = t.chars[text[0]];
      c.tableSlot = reading[0];
      c.cost = static_cast<uint16_t>(cost);
      if (fields.size() == 4) {
        if (!ParseSyllables(fields[3], other, why)) bad(why);
        std::string names;
        for (const uint16_t s : other) names += (names.empty() ? "" : " ") + std::string(Syllable(s));
        c.doubtful = true;
        t.others[text[0]] = names;
      }
    } else {
      if (fields.size() == 4 && fields[3] != "?") bad("词的标记只能是 ?");
      t.Put(text, reading, static_cast<uint16_t>(cost), fields.size() == 4 ? kWeak : 0);
    }
    ++t.tableEntries;
  }
}

void PhraseReadings::AddUserFile(const std::u16string& path) {
  // Read as a word list is: by its mark, else UTF-8 or the ANSI code page.
  const std::string bytes = FileBytes(path, kUserRole);
  AddUserText(bytes.empty() ? std::u16string() : DecodeWordList(bytes), Utf16ToUtf8(path));
}

void PhraseReadings::AddUserText(const std::u16string& text, const std::string& name) {
  struct Line {
    std::u16string word;
    std::vector<uint16_t> reading;
  };
  std::vector<Line> lines;
  std::vector<uint16_t> reading;
  std::string why;
  size_t number = 0, start = 0;
  // Every line is checked before any is taken: a bad file changes nothing.
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    start = end + 1;
    ++number;
    auto bad = [&](const std::string& what) {
      throw Failure(kUserRole + name + " 第 " + Count(number) + " 行有误（" + what + "）：" +
                    Utf16ToUtf8(std::u16string(line)));
    };
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (number == 1 && !line.empty() && line[0] == u'\uFEFF') line.remove_prefix(1);
    while (!line.empty() && line.back() == u' ') line.remove_suffix(1);
    size_t lead = 0;
    while (lead < line.size() && line[lead] == u' ') ++lead;
    if (lead == line.size() || line[lead] == u'#') continue;
    const size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos) bad("应为 词<TAB>拼音，没有 TAB");
    std::u16string_view word = line.substr(lead, tab - lead);
    while (!word.empty() && word.back() == u' ') word.remove_suffix(1);
    if (word.empty()) bad("TAB 前没有词");
    if (HasSurrogate(word)) bad("词中有无法逐字注音的字符");
    // A '#' after a TAB or a space starts a comment (the review list's other
    // readings).
    std::u16string_view syllables = line.substr(tab + 1);
    for (size_t at = 1; at < syllables.size(); ++at) {
      if (syllables[at] == u'#' && (syllables[at - 1] == u' ' || syllables[at - 1] == u'\t')) {
        syllables = syllables.substr(0, at);
        break;
      }
    }
    while (!syllables.empty() && (syllables.back() == u' ' || syllables.back() == u'\t')) syllables.remove_suffix(1);
    if (word.find(u' ') != std::u16string_view::npos || syllables.find(u'\t') != std::u16string_view::npos)
      bad("应为 词<TAB>拼音，词里不能有空格，也只能有一个 TAB");
    if (!ParseSyllables(Utf16ToUtf8(std::u16string(syllables)), reading, why)) bad(why);
    if (reading.size() != word.size())
      bad("词有 " + Count(word.size()) + " 个字，拼音有 " + Count(reading.size()) + " 个音节");
    lines.push_back({std::u16string(word), reading});
  }
  Tables& t = *t_;
  for (const Line& line : lines) {
    if (line.word.size() == 1)
      t.chars[line.word[0]].userSlot = line.reading[0];
    else
      t.Put(line.word, line.reading, 0, kUser);
    ++t.userEntries;
  }
}

// A word's piece: its syllables; a weak reading puts its characters in doubt
// where they have other common readings or read otherwise than their
// defaults.
void PhraseReadings::Tables::Fill(const Reading& r, const Entry& e, size_t at) const {
  const bool weak = r.phrase && (e.flags & kWeak);
  for (size_t k = 0; k < e.length; ++k) {
    const uint16_t slot = slots[e.slots + k];
    r.out[at + k].slot = slot;
    const CharInfo& c = chars[r.word[at + k]];
    r.out[at + k].doubtful = weak && (c.doubtful || slot != c.tableSlot);
  }
}

void PhraseReadings::Tables::Alone(const Reading& r, size_t i) const {
  const CharInfo& c = chars[r.word[i]];
  if (c.userSlot) {
    r.out[i].slot = c.userSlot;
  } else if (r.phrase) {
    r.out[i].slot = c.tableSlot;
    r.out[i].doubtful = c.doubtful;
  }
}

bool PhraseReadings::Tables::AnyPhrase(const Reading& r) const {
  for (size_t i = 0; i + 1 < r.word.size(); ++i)
    if (Lengths(r, chars[r.word[i]]) != 0 && MayStart(r.word[i], r.word[i + 1])) return true;
  return false;
}

// The cheapest split into known phrases and characters: the one most
// probable by how often each piece is used.
void PhraseReadings::Tables::CheapestSplit(const Reading& r) const {
  struct Step {
    uint32_t cost = UINT32_MAX;
    uint32_t from = 0;
    const Entry* piece = nullptr;
  };
  const std::u16string_view word = r.word;
  const size_t n = word.size();
  // Words are short: the steps live on the stack unless one is not.
  Step onStack[33];
  std::vector<Step> onHeap(n < 33 ? 0 : n + 1);
  Step* const steps = n < 33 ? onStack : onHeap.data();
  steps[0].cost = 0;
  for (size_t i = 0; i < n; ++i) {
    const CharInfo& c = chars[word[i]];
    const uint32_t here = steps[i].cost;
    if (here + c.cost < steps[i + 1].cost) steps[i + 1] = {here + c.cost, static_cast<uint32_t>(i), nullptr};
    const uint32_t mask = Lengths(r, c);
    if (!mask || i + 1 == n || !MayStart(word[i], word[i + 1])) continue;
    // The whole word was looked up first.
    const size_t longest = std::min<size_t>(mask >> 31 ? c.longest : 31, i ? n - i : n - 1);
    for (size_t k = 2; k <= longest; ++k) {
      if (k < 31 && !(mask >> k & 1u)) continue;
      const Entry* e = Find(word.substr(i, k));
      if (!Usable(r, e)) continue;
      const uint32_t cost = here + e->cost;
      if (cost < steps[i + k].cost) steps[i + k] = {cost, static_cast<uint32_t>(i), e};
    }
  }
  for (size_t j = n; j > 0;) {
    const Step& s = steps[j];
    if (s.piece)
      Fill(r, *s.piece, s.from);
    else
      Alone(r, s.from);
    j = s.from;
  }
}

void PhraseReadings::Read(std::u16string_view word, ReadingMode mode, std::vector<CharReading>& out) const {
  const Tables& t = *t_;
  const Tables::Reading r{word, mode == ReadingMode::Phrase, out};
  out.assign(word.size(), CharReading());
  // A word of its own: the whole word first.
  if (word.size() >= 2 && t.MayStart(word[0], word[1])) {
    if (const Tables::Entry* e = t.Find(word); t.Usable(r, e)) return t.Fill(r, *e, 0);
  }
  // Most words hold no known phrase: each character alone.
  if (!t.AnyPhrase(r)) {
    for (size_t i = 0; i < word.size(); ++i) t.Alone(r, i);
    return;
  }
  t.CheapestSplit(r);
}

std::string PhraseReadings::OtherReadings(char16_t c) const {
  const auto it = t_->others.find(c);
  return it == t_->others.end() ? std::string() : it->second;
}

std::string PhraseReadings::OtherReadings(char16_t c, uint16_t slot) const {
  const CharInfo& info = t_->chars[c];
  const std::string_view written = Syllable(slot);
  std::string out;
  if (info.tableSlot && info.tableSlot != slot) out = Syllable(info.tableSlot);
  const std::string others = OtherReadings(c);
  size_t start = 0;
  while (start < others.size()) {
    size_t end = others.find(' ', start);
    if (end == std::string::npos) end = others.size();
    const std::string_view name = std::string_view(others).substr(start, end - start);
    if (name != written && name != Syllable(info.tableSlot)) out += (out.empty() ? "" : " ") + std::string(name);
    start = end + 1;
  }
  return out;
}

size_t PhraseReadings::TableEntries() const { return t_->tableEntries; }
size_t PhraseReadings::UserEntries() const { return t_->userEntries; }
}  // namespace lorvane

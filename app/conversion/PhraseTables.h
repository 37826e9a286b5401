// The phrase table's parts shared by the files that read it
// (PhraseFiles.cpp), spell its syllables (PhraseSyllables.cpp) and read
// words by it (PhraseReadings.cpp). Not for use outside them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PhraseReadings.h"

namespace lorvane {
namespace phrase_tables {
// A syllable as people write it (Xing, xing2, lü, lu:e, lve) in the
// library's spelling; empty when it is none.
std::string Spelled(std::string_view token);
std::vector<std::string_view> SplitOn(std::string_view text, char sep);
// Syllables separated by any run of spaces; false with why on a bad one.
bool ParseSyllables(std::string_view text, std::vector<uint16_t>& slots, std::string& why);

constexpr uint8_t kUser = 1;  // the user's own
constexpr uint8_t kWeak = 2;  // only one source that is not Mainland gives it

// What a character with no line in the table costs in a split (see
// tools/phrase_table.py: a rare character's -ln share, in hundredths).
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
  // Where in a word its default is no sure reading (kFirst, kBetween,
  // kLast): it has other common readings there.
  uint8_t unsure : 3;
  bool userPhrase : 1;  // one of the user's phrases starts with it
  CharInfo() : unsure(0), userPhrase(false) {}
};

constexpr uint8_t kFirst = 1, kBetween = 2, kLast = 4, kAnywhere = 7;

// The place of a word's character i of n; a word of one character is in
// every place.
inline uint8_t PlaceIn(size_t i, size_t n) {
  if (n == 1) return kAnywhere;
  return i == 0 ? kFirst : i + 1 == n ? kLast : kBetween;
}
}  // namespace phrase_tables

struct PhraseReadings::Tables {
  using CharInfo = phrase_tables::CharInfo;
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
  void Put(std::u16string_view word, const std::vector<uint16_t>& reading, uint16_t cost, uint8_t flags);
  void Grow();

  // One word being read: in which mode, and where its readings go.
  struct Reading {
    std::u16string_view word;
    bool phrase;
    std::vector<CharReading>& out;
  };
  bool Usable(const Reading& r, const Entry* e) const { return e && (r.phrase || (e->flags & phrase_tables::kUser)); }
  // The phrase lengths that may start with c in this mode.
  uint32_t Lengths(const Reading& r, const CharInfo& c) const { return r.phrase || c.userPhrase ? c.lengths : 0u; }
  void Fill(const Reading& r, const Entry& e, size_t at) const;
  void Alone(const Reading& r, size_t i) const;
  bool AnyPhrase(const Reading& r) const;
  void CheapestSplit(const Reading& r) const;
};
}  // namespace lorvane

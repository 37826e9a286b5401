#include "PhraseReadings.h"

#include <algorithm>
#include <cstdint>

#include "HalvikBinding.h"
#include "PhraseTables.h"

namespace lorvane {
using namespace phrase_tables;

PhraseReadings::PhraseReadings() : t_(std::make_unique<Tables>()) {}
PhraseReadings::PhraseReadings(PhraseReadings&&) noexcept = default;
PhraseReadings& PhraseReadings::operator=(PhraseReadings&&) noexcept = default;
PhraseReadings::~PhraseReadings() = default;

const char* PhraseReadings::FileName() { return "phrases.txt"; }

std::filesystem::path PhraseReadings::ShippedTable() { return HalvikBinding::ProgramFolder() / FileName(); }

// Adds the word or replaces what it had.
void PhraseReadings::Tables::Put(std::u16string_view word, const std::vector<uint16_t>& reading, uint16_t cost,
                                 uint8_t flags) {
  // Up to three quarters full: a few more probes, but a smaller table, more
  // of it in the cache.
  if ((used + 1) * 4 > entries.size() * 3) Grow();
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

void PhraseReadings::Tables::Grow() {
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

// A word's piece: its syllables; a weak reading puts its characters in doubt
// where their defaults are unsure or they read otherwise than their defaults
// (a character with no line has none the table knows).
void PhraseReadings::Tables::Fill(const Reading& r, const Entry& e, size_t at) const {
  const bool weak = r.phrase && (e.flags & kWeak);
  for (size_t k = 0; k < e.length; ++k) {
    const uint16_t slot = slots[e.slots + k];
    r.out[at + k].slot = slot;
    const CharInfo& c = chars[r.word[at + k]];
    r.out[at + k].doubtful =
        weak && ((c.tableSlot && slot != c.tableSlot) || (c.unsure & PlaceIn(at + k, r.word.size())));
  }
}

void PhraseReadings::Tables::Alone(const Reading& r, size_t i) const {
  const CharInfo& c = chars[r.word[i]];
  if (c.userSlot) {
    r.out[i].slot = c.userSlot;
  } else if (r.phrase) {
    r.out[i].slot = c.tableSlot;
    r.out[i].doubtful = (c.unsure & PlaceIn(i, r.word.size())) != 0;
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

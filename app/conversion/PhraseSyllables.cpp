// The library's syllables as the phrase table and the user's files write
// them.
#include <unordered_map>

#include "PhraseTables.h"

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
}  // namespace

namespace phrase_tables {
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
}  // namespace phrase_tables

std::string_view PhraseReadings::Syllable(uint16_t slot) {
  return slot >= 1 && slot <= kSlotCount ? std::string_view(kSyllables[slot - 1]) : std::string_view();
}

uint16_t PhraseReadings::SlotOf(std::string_view syllable) {
  const auto& slots = SlotsByName();
  const auto it = slots.find(syllable);
  return it == slots.end() ? 0 : it->second;
}

uint16_t PhraseReadings::SlotOfWritten(std::string_view syllable) { return SlotOf(phrase_tables::Spelled(syllable)); }
}  // namespace lorvane

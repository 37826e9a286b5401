#include "ListColumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "PhraseReadings.h"

namespace lorvane {
namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }

// The fields between separators, trimmed; empty ones dropped.
std::vector<std::u16string_view> Fields(std::u16string_view line, char16_t sep) {
  std::vector<std::u16string_view> fields;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t at = std::min(line.find(sep, start), line.size());
    std::u16string_view f = line.substr(start, at - start);
    while (!f.empty() && IsBlank(f.front())) f.remove_prefix(1);
    while (!f.empty() && IsBlank(f.back())) f.remove_suffix(1);
    if (!f.empty()) fields.push_back(f);
    start = at + 1;
  }
  return fields;
}

// A weight: up to nine digits.
bool Weight(std::u16string_view f, uint32_t& weight) {
  if (f.empty() || f.size() > 9 || !std::all_of(f.begin(), f.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return false;
  weight = 0;
  for (const char16_t c : f) weight = weight * 10 + static_cast<uint32_t>(c - u'0');
  return true;
}
}  // namespace

bool ReadColumn(std::u16string_view word, std::u16string_view reading, WordSyllables& out) {
  out.clear();
  std::string syllable;
  auto take = [&] {
    if (syllable.empty()) return true;
    const uint16_t slot = PhraseReadings::SlotOfWritten(syllable);
    syllable.clear();
    if (!slot) return false;
    out.push_back(PhraseReadings::Syllable(slot));
    return true;
  };
  for (const char16_t c : reading) {
    if (c == u' ' || c == u'\'') {
      if (!take()) return false;
    } else if (c < 0x80) {
      syllable += static_cast<char>(c);
    } else if (c == u'ü' || c == u'Ü') {
      syllable += 'v';
    } else {
      return false;
    }
  }
  return take() && out.size() == word.size();
}

ListEntry ListColumns(std::u16string_view line) {
  const bool tabs = line.find(u'\t') != std::u16string_view::npos;
  if (!tabs && line.find(u' ') == std::u16string_view::npos) return ListEntry{line};
  std::vector<std::u16string_view> f = Fields(line, tabs ? u'\t' : u' ');
  if (f.size() < 2 || f.size() > 3) return ListEntry{line};
  // A last column that starts with # is a comment (the review list's).
  if (f.size() > 2 && f.back()[0] == u'#') f.pop_back();
  ListEntry entry{f[0]};
  if (Weight(f.back(), entry.weight)) f.pop_back();
  if (f.size() > 2) return ListEntry{line};
  if (f.size() == 2) entry.reading = f[1];
  if (tabs) return entry;
  // Spaces may be part of a word: they make columns only when what follows
  // the word is a reading of it and a weight.
  WordSyllables check;
  if (entry.reading.empty() ? entry.weight == 0 && f.size() > 1 : !ReadColumn(entry.word, entry.reading, check))
    return ListEntry{line};
  return entry;
}
}  // namespace lorvane

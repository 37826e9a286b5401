/*
 * Fills the cache one character at a time. Ask converts the character and its spaced syllable to
 * the ANSI code page, appends both to the shared pool, and records where they lie in a page of
 * entries made on first use.
 */
#include "SyllableCache.h"

#include <algorithm>

#include "AnsiCodePage.h"

namespace lorvane {
SyllableCache::SyllableCache(SyllableSource source) : source_(std::move(source)) {}

const SyllableCache::Entry& SyllableCache::Ask(char16_t c) {
  // A failure (no library) is not remembered: the next character asks again.
  const std::string spaced = TextToAnsi(u" " + SyllableText(source_(AnsiCharCode(c))));
  size_t lost = 0;
  const bool surrogate = c >= 0xD800 && c < 0xE000;
  const std::string bytes = surrogate ? std::string() : TextToAnsi(std::u16string_view(&c, 1), &lost);
  // For example, unit 0x4E2D lands in page 0x4E, slot 0x2D.
  std::unique_ptr<Entry[]>& page = pages_[c >> 8];
  if (!page) page = std::make_unique<Entry[]>(256);
  Entry& e = page[c & 0xFF];
  e.offset = static_cast<uint32_t>(pool_.size());
  e.bytes = static_cast<uint16_t>(bytes.size());
  // The cap keeps the length within uint16_t.
  e.spaced = static_cast<uint16_t>(std::min<size_t>(spaced.size(), 0xFFFF));
  e.lost = lost != 0;
  e.known = true;
  pool_ += bytes;
  pool_ += spaced.substr(0, e.spaced);
  // Zero padding lets every view be read kSlack bytes past its end.
  pool_.append(kSlack, '\0');
  return e;
}
}  // namespace lorvane

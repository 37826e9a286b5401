/*
 * LineSplitter cuts the fed text into lines, each numbered; blank and '#' lines only add to the
 * caller's counters, and every other line is trimmed, split by ListColumns and passed on with its
 * number.
 */
#include "LineRules.h"

#include <algorithm>

#include "ListColumns.h"

namespace lorvane {
namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }
}  // namespace

void LineRules::Feed(std::u16string_view text, EntryTarget& to) {
  lines_.Feed(text, [&](std::u16string_view line) { Line(line, to); });
}

void LineRules::Finish(EntryTarget& to) {
  lines_.Finish([&](std::u16string_view line) { Line(line, to); });
}

void LineRules::Line(std::u16string_view line, EntryTarget& to) {
  ++number_;
  const size_t first = std::find_if_not(line.begin(), line.end(), IsBlank) - line.begin();
  // Trimming runs from both ends; when first reaches end, the line held only blanks.
  const size_t end = line.rend() - std::find_if_not(line.rbegin(), line.rend(), IsBlank);
  if (first >= end) {
    ++blank_;
  } else if (line[first] == u'#') {
    ++comment_;
  } else {
    ListEntry entry = ListColumns(line.substr(first, end - first));
    entry.line = number_;
    to.Take(entry);
  }
}
}  // namespace lorvane

/*
 * Builds the version line from its parts.
 */
#include "VersionLine.h"

namespace lorvane {
std::u16string VersionLine(const std::u16string& libraryVersion, int revision) {
  std::string digits = std::to_string(revision);
  // Only non-negative revisions are padded: 7 gives 0007, 12345 stays whole, and -3 stays -3.
  if (digits.size() < 4 && revision >= 0) digits.insert(0, 4 - digits.size(), '0');
  return u"Revision:1." + libraryVersion + u"     RC" + std::u16string(digits.begin(), digits.end());
}
}  // namespace lorvane

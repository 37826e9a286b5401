/*
 * Begin's default forgets the unknown syllable a previous dictionary recorded.
 */
#include "ProfileWriter.h"

namespace lorvane {
void ProfileWriter::Begin(const std::u16string&, OutputBuffer&) { unknown_.clear(); }
}  // namespace lorvane

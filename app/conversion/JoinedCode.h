// A word's code as the engines that take one string of letters read it:
// its syllables joined, ü written v ("lvse" for 绿色).
#pragma once

#include <string>

#include "WordSyllables.h"

namespace lorvane {
inline void JoinCode(const WordSyllables& spelled, std::string& code) {
  code.clear();
  for (size_t i = 0; i < spelled.size(); ++i) code.append(spelled[i]);
}
}  // namespace lorvane

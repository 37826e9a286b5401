// The review list: the words whose phrase-mode reading rests on the default of
// a character with more than one common reading, one line each, for the user
// to check and feed back as corrections.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GetPY.h"
#include "PhraseReadings.h"

// A line of the review list, in UTF-8: the word, its reading, and each
// doubtful character with its other common readings: 行走<TAB>xing zou<TAB>行(hang)
std::string ReviewLine(std::u16string_view word, const std::vector<CharReading>& reading,
                       const PhraseReadings& readings, SyllableCache& syllables);

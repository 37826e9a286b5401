// The summary lorvane-cli tells on standard error after a run: what it
// wrote, what it left out and why, each word named where the list has it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "Options.h"

namespace lorvane {
// The summary's lines, in the order they are told.
std::vector<std::u16string> SummaryLines(const Options& options, const ConversionSummary& summary);

// A count as the messages show it.
std::u16string Decimal(uint64_t n);
}  // namespace lorvane

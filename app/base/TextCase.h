// Case folding for the split's textual comparison: the platform's locale
// lower-casing on Windows, Unicode's simple lower-case mapping natively. Each
// UTF-16 unit maps to one unit, so positions in the folded text are positions
// in the original.
#pragma once

#include <string>

namespace lorvane {

std::u16string FoldCase(const std::u16string& text);

}  // namespace lorvane

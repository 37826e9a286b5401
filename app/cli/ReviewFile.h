// --review: the review list's file (ReviewList.h), written as the dictionary
// is, through a temporary file beside it.
#pragma once

#include <string>

#include "Conversion.h"
#include "DictionaryFile.h"
#include "ReviewList.h"

namespace lorvane {
// Gathers the doubtful words of the run that settings makes; fails before
// the run when the path cannot be written.
class ReviewFile {
 public:
  ReviewFile(const std::u16string& path, ReviewLines& lines, ConversionSettings& settings);
  ReviewFile(const ReviewFile&) = delete;
  ReviewFile& operator=(const ReviewFile&) = delete;
  // Puts the list in place, once the dictionary is.
  void Commit();

 private:
  DictionaryFile file_;
  std::string text_;
};
}  // namespace lorvane

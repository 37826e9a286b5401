// The last stage before the dictionary sink: the bytes the writers make,
// gathered and handed to the sink in batches, with short appends that skip
// std::string's checks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "DictionaryFile.h"
#include "SyllableCache.h"

namespace lorvane {
class OutputBuffer {
 public:
  // Bytes go to the sink in batches of about this many.
  static constexpr size_t kBatch = 1 << 16;

  explicit OutputBuffer(DictionarySink& sink) : sink_(sink), buffer_(kBatch + 4096, '\0') {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view bytes) {
    if (used_ + bytes.size() > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes.size()));
    char* to = buffer_.data() + used_;
    if (bytes.size() > 16) {
      std::memcpy(to, bytes.data(), bytes.size());
    } else {
      for (const char b : bytes) *to++ = b;
    }
    used_ += bytes.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }
  // bytes from the syllable cache, readable SyllableCache::kSlack bytes past
  // their end: most are copied as one fixed-size block.
  void AppendCached(std::string_view bytes) {
    constexpr size_t kBlock = SyllableCache::kSlack;
    if (bytes.size() > kBlock || used_ + kBlock > buffer_.size()) return Append(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), kBlock);
    used_ += bytes.size();
  }
  // bytes readable kPad (16) bytes past their end (WordSyllables::Spaced):
  // copied in 16-byte blocks.
  void AppendPadded(std::string_view bytes) {
    if (used_ + bytes.size() + 16 > buffer_.size()) return Append(bytes);
    char* to = buffer_.data() + used_;
    for (size_t at = 0; at < bytes.size(); at += 16) std::memcpy(to + at, bytes.data() + at, 16);
    used_ += bytes.size();
  }
  // Hands a full batch to the sink.
  void FlushIfFull() {
    if (used_ >= kBatch) Flush();
  }
  void Flush() {
    sink_.Write(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }
  bool SinkFailed() const { return sink_.Failed(); }

 private:
  DictionarySink& sink_;
  std::string buffer_;
  size_t used_ = 0;
};
}  // namespace lorvane

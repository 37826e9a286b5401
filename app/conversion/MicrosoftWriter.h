// -p microsoft: Microsoft Pinyin's user-defined phrases (.dat, Windows 10
// 1703 and later), imported in Settings → 微软拼音 → 词库和自学习 → 用户自定义短语
// → 导入. All little-endian:
//   header, 0x40 bytes: "mschxudp", u32 0x00600002, u32 1, u32 0x40 (the
//     offset table), u32 0x40 + 4N (the records), u32 file length, u32 N,
//     u32 Unix time, zeros;
//   N u32 offsets of the records, from the first record's start;
//   each record: 10 00 10 00, u16 0x10 + bytes of the code in UTF-16LE with
//     its NUL, u8 candidate position 1-9, u8 6, 4 zero bytes, u32 seconds
//     since 2000-01-01, the code and the phrase in UTF-16LE, each
//     NUL-terminated;
//   records sorted by (code, position).
// The code is the syllables joined, a-z only, at most 32 letters; the phrase
// at most 64 characters. The file is laid out whole once the list is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SpelledWriter.h"

namespace lorvane {
struct DatRecord {
  std::string code;  // ASCII letters
  std::u16string phrase;
  uint8_t position = 2;  // 1-9
  uint32_t time = 0;     // seconds since 2000-01-01
};

// The file's bytes; records are sorted here.
std::string DatFile(std::vector<DatRecord> records, uint32_t unixTime);

class MicrosoftWriter : public SpelledWriter {
 public:
  static constexpr size_t kMaxCode = 32, kMaxPhrase = 64;
  // position: where the phrase stands among the candidates (1-9); the
  // default, 2, keeps the engine's own first choice first.
  explicit MicrosoftWriter(int position = 2, std::function<uint32_t()> unixNow = nullptr);
  void Begin(const std::u16string& path, OutputBuffer& out) override;
  Refusal Decide(const WordEntry& entry) override;
  void End(OutputBuffer& out) override;
  size_t MaxCharacters() const override { return kMaxPhrase; }
  size_t MaxCodeLetters() const override { return kMaxCode; }

 protected:
  void Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) override;

 private:
  uint8_t position_;
  std::function<uint32_t()> unixNow_;
  std::vector<DatRecord> records_;
};
}  // namespace lorvane

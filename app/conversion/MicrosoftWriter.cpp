/*
 * Gathers accepted words as records and, at End, lays out the whole Microsoft Pinyin .dat file at
 * once. Entry stores each word's joined a-z code, phrase and candidate position; End stamps all
 * records with one clock reading, and DatFile sorts them and builds the header, the offset table
 * and the records.
 */
#include "MicrosoftWriter.h"

#include <algorithm>
#include <ctime>

#include "JoinedCode.h"
#include "LittleEndian.h"

namespace lorvane {
namespace {
// 2000-01-01 00:00:00 UTC as a Unix time.
constexpr uint32_t kEpoch2000 = 946684800;

void Utf16z(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) AppendU16(out, c);
  AppendU16(out, 0);
}
}  // namespace

// Records come by value, so sorting leaves the caller's vector alone; the stable sort keeps
// records with equal code and position in their input order.
std::string DatFile(std::vector<DatRecord> records, uint32_t unixTime) {
  std::stable_sort(records.begin(), records.end(), [](const DatRecord& a, const DatRecord& b) {
    return a.code != b.code ? a.code < b.code : a.position < b.position;
  });
  std::string body, offsets;
  for (const DatRecord& r : records) {
    AppendU32(offsets, static_cast<uint32_t>(body.size()));
    body.append("\x10\x00\x10\x00", 4);
    // The code's UTF-16 size with its NUL, plus 0x10: for "nihao", 0x10 + 2 * 6 = 0x1C.
    AppendU16(body, static_cast<uint32_t>(0x10 + 2 * (r.code.size() + 1)));
    body += static_cast<char>(r.position);
    body += '\x06';
    body.append(4, '\0');
    AppendU32(body, r.time);
    Utf16z(body, std::u16string(r.code.begin(), r.code.end()));
    Utf16z(body, r.phrase);
  }
  const uint32_t n = static_cast<uint32_t>(records.size());
  std::string file = "mschxudp";
  AppendU32(file, 0x00600002);
  AppendU32(file, 1);
  AppendU32(file, 0x40);
  // The records begin after the header and N four-byte offsets: with N = 3, at 0x4C.
  AppendU32(file, 0x40 + 4 * n);
  AppendU32(file, static_cast<uint32_t>(0x40 + offsets.size() + body.size()));
  AppendU32(file, n);
  AppendU32(file, unixTime);
  file.resize(0x40, '\0');
  return file + offsets + body;
}

// A position of 0 becomes 1 and 12 becomes 9; with no clock given, std::time is read.
MicrosoftWriter::MicrosoftWriter(int position, std::function<uint32_t()> unixNow)
    : SpelledWriter(std::make_unique<LetterSpeller>()),
      position_(static_cast<uint8_t>(std::clamp(position, 1, 9))),
      unixNow_(unixNow ? std::move(unixNow) : [] { return static_cast<uint32_t>(std::time(nullptr)); }) {}

void MicrosoftWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  SpelledWriter::Begin(path, out);
  records_.clear();
}

// The code's letters are the Spaced() length less one space per syllable: " ni hao" gives 7 - 2 =
// 5.
Refusal MicrosoftWriter::Decide(const WordEntry& entry) {
  const Refusal refusal = SpelledWriter::Decide(entry);
  if (refusal != Refusal::None) return refusal;
  // The spelled syllables hold a space before each.
  if (Spelled().Spaced().size() - Spelled().size() > kMaxCode) return Refusal::CodeTooLong;
  return Refusal::None;
}

void MicrosoftWriter::Entry(const WordEntry& entry, std::string_view, const WordSyllables& spelled, OutputBuffer&) {
  DatRecord record;
  JoinCode(spelled, record.code);
  record.phrase = entry.word;
  record.position = position_;
  records_.push_back(std::move(record));
}

void MicrosoftWriter::End(OutputBuffer& out) {
  const uint32_t now = unixNow_();
  // A clock before 2000 gives records a time of 0, while the header keeps the Unix time itself.
  for (DatRecord& r : records_) r.time = now >= kEpoch2000 ? now - kEpoch2000 : 0;
  out.Append(DatFile(std::move(records_), now));
  records_.clear();
}
}  // namespace lorvane

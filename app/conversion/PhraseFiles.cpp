// The phrase table and the user's files of corrections, read into the
// tables words are read by.
#include <charconv>
#include <cstdint>

#include "Failure.h"
#include "Files.h"
#include "PhraseTables.h"
#include "TextUtf8.h"
#include "WordList.h"

namespace lorvane {
using namespace phrase_tables;

namespace {
// True for either half of a surrogate pair. A character outside the basic plane takes two units,
// which would break the one-syllable-per-unit counts checked below.
bool HasSurrogate(std::u16string_view s) {
  return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; });
}

std::string Count(size_t n) { return std::to_string(n); }

const char kTableRole[] = "拼音短语表 ";
const char kUserRole[] = "短语文件 ";

// A phrases file's bytes, its role naming it in every failure. An empty file
// has none: an empty table.
std::string FileBytes(const std::u16string& path16, const std::string& role) {
  const std::string path = Utf16ToUtf8(path16);
  const FileStatus status = StatFile(path16);
  // Existence and folders are checked first, so each gets its own message rather than a bare open
  // failure.
  if (!status.exists) throw Failure("找不到" + role + path);
  if (status.folder) throw Failure("无法打开" + role + path + "：这是一个文件夹");
  File file;
  if (!file.OpenToRead(path16)) throw Failure("无法打开" + role + path + "：" + FileErrorReason(LastSystemError()));
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    // A negative count is a read failure and zero is the end of the file, where everything read so
    // far is returned.
    const int64_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) throw Failure("无法读取" + role + path + "：" + FileErrorReason(LastSystemError()));
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// substr clamps, so bytes shorter than the mark simply do not match.
bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// A character line's places ("bme", "-" for none); false for another text.
bool ParsePlaces(std::string_view text, uint8_t& places) {
  // Each of b, m and e may appear once: "be" gives kFirst | kLast, while "bb", "bx" and an empty
  // text give false.
  places = 0;
  if (text == "-") return true;
  for (const char c : text) {
    const uint8_t bit = c == 'b' ? kFirst : c == 'm' ? kBetween : c == 'e' ? kLast : 0;
    if (!bit || (places & bit)) return false;
    places |= bit;
  }
  return places != 0;
}
}  // namespace

// A UTF-16 mark sends the whole file through the word-list decoder and back to UTF-8; otherwise
// only a three-byte UTF-8 mark is skipped.
void PhraseReadings::LoadTable(const std::filesystem::path& file) {
  const std::string bytes = FileBytes(file.u16string(), kTableRole);
  // UTF-8; a replaced table may carry the byte-order mark of an editor,
  // UTF-16's among them.
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))
    return LoadTableText(Utf16ToUtf8(DecodeWordList(bytes)), file.u8string());
  const size_t mark = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  LoadTableText(std::string_view(bytes).substr(mark), file.u8string());
}

void PhraseReadings::LoadTableText(std::string_view utf8, const std::string& name) {
  Tables& t = *t_;
  std::vector<uint16_t> reading, other;
  std::string why;
  size_t number = 0;
  auto bad = [&](const std::string& what) {
    throw Failure(kTableRole + name + " 第 " + Count(number) + " 行有误：" + what);
  };
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    start = end + 1;
    // Every line is counted, skipped ones too, so messages give the line's place in the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = SplitOn(line, '\t');
    // Two to five tab-separated fields: text, syllables, then optional cost, other readings and
    // places.
    if (fields.size() < 2 || fields.size() > 5) bad("应为 文字<TAB>拼音[<TAB>代价[<TAB>标记[<TAB>位置]]]");
    const std::u16string text = Utf8ToUtf16(std::string(fields[0]));
    if (text.empty() || text.find(u'\uFFFD') != std::u16string::npos || HasSurrogate(text))
      bad("文字不是基本平面内的 UTF-8 文字");
    if (!ParseSyllables(fields[1], reading, why)) bad(why);
    if (reading.size() != text.size()) bad("拼音的音节数与字数不同");
    // No cost: as rare as a character with no line.
    unsigned cost = kUnlistedCost;
    if (fields.size() >= 3) {
      const char* const costEnd = fields[2].data() + fields[2].size();
      // The whole field must parse and fit in 16 bits: "12x", "" and "70000" are refused.
      const std::from_chars_result parsed = std::from_chars(fields[2].data(), costEnd, cost);
      if (fields[2].empty() || parsed.ec != std::errc() || parsed.ptr != costEnd || cost > 0xFFFF)
        bad("代价应为 0 到 65535 的整数");
    }
    // A single character sets its table syllable and cost; a later line for the same character
    // overwrites both.
    if (text.size() == 1) {
      CharInfo& c = t.chars[text[0]];
      c.tableSlot = reading[0];
      c.cost = static_cast<uint16_t>(cost);
      // The fourth field's syllables are kept as their names joined by spaces; unsure is set only
      // here, from the places, which are kAnywhere when no fifth field is given.
      if (fields.size() >= 4) {
        if (!ParseSyllables(fields[3], other, why)) bad(why);
        std::string names;
        for (const uint16_t s : other) names += (names.empty() ? "" : " ") + std::string(Syllable(s));
        uint8_t places = kAnywhere;
        if (fields.size() == 5 && !ParsePlaces(fields[4], places)) bad("位置应为 b、m、e 的组合或 -");
        c.unsure = places & kAnywhere;
        t.others[text[0]] = names;
      }
    } else {
      // Words take no places, and their only mark is "?", stored as kWeak.
      if (fields.size() == 5 || (fields.size() == 4 && fields[3] != "?")) bad("词的标记只能是 ?");
      t.Put(text, reading, static_cast<uint16_t>(cost), fields.size() == 4 ? kWeak : 0);
    }
    // Counts accepted lines, repeated texts included.
    ++t.tableEntries;
  }
}

void PhraseReadings::AddUserFile(const std::u16string& path) {
  // Read as a word list is: by its mark, else UTF-8 or the ANSI code page.
  const std::string bytes = FileBytes(path, kUserRole);
  // An empty file skips decoding and adds nothing.
  AddUserText(bytes.empty() ? std::u16string() : DecodeWordList(bytes), Utf16ToUtf8(path));
}

void PhraseReadings::AddUserText(const std::u16string& text, const std::string& name) {
  struct Line {
    std::u16string word;
    std::vector<uint16_t> reading;
  };
  std::vector<Line> lines;
  std::vector<uint16_t> reading;
  std::string why;
  size_t number = 0, start = 0;
  // Every line is checked before any is taken: a bad file changes nothing.
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    start = end + 1;
    ++number;
    // The message quotes the line as it stands when the check fails, after whatever trimming has
    // been done by then.
    auto bad = [&](const std::string& what) {
      throw Failure(kUserRole + name + " 第 " + Count(number) + " 行有误（" + what + "）：" +
                    Utf16ToUtf8(std::u16string(line)));
    };
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    // A leading U+FEFF on the first line is dropped, so it does not become part of the first word.
    if (number == 1 && !line.empty() && line[0] == u'\uFEFF') line.remove_prefix(1);
    while (!line.empty() && line.back() == u' ') line.remove_suffix(1);
    size_t lead = 0;
    while (lead < line.size() && line[lead] == u' ') ++lead;
    // Blank lines and lines whose first non-space is '#' are skipped.
    if (lead == line.size() || line[lead] == u'#') continue;
    const size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos) bad("应为 词<TAB>拼音，没有 TAB");
    std::u16string_view word = line.substr(lead, tab - lead);
    while (!word.empty() && word.back() == u' ') word.remove_suffix(1);
    if (word.empty()) bad("TAB 前没有词");
    if (HasSurrogate(word)) bad("词中有无法逐字注音的字符");
    // A '#' after a TAB or a space starts a comment (the review list's other
    // readings).
    std::u16string_view syllables = line.substr(tab + 1);
    // Starting at 1, a '#' at the very start of the syllables is not a comment; in "ni hao # xing"
    // everything from the '#' is cut.
    for (size_t at = 1; at < syllables.size(); ++at) {
      if (syllables[at] == u'#' && (syllables[at - 1] == u' ' || syllables[at - 1] == u'\t')) {
        syllables = syllables.substr(0, at);
        break;
      }
    }
    while (!syllables.empty() && (syllables.back() == u' ' || syllables.back() == u'\t')) syllables.remove_suffix(1);
    // Checked after trimming, so only spaces inside the word or a second TAB fail here.
    if (word.find(u' ') != std::u16string_view::npos || syllables.find(u'\t') != std::u16string_view::npos)
      bad("应为 词<TAB>拼音，词里不能有空格，也只能有一个 TAB");
    if (!ParseSyllables(Utf16ToUtf8(std::u16string(syllables)), reading, why)) bad(why);
    // One syllable per UTF-16 unit: "你好" with "ni" gives 2 characters against 1 syllable.
    if (reading.size() != word.size())
      bad("词有 " + Count(word.size()) + " 个字，拼音有 " + Count(reading.size()) + " 个音节");
    // Copies are kept, as word points into text.
    lines.push_back({std::u16string(word), reading});
  }
  Tables& t = *t_;
  // Applied only after every line has passed: a single character sets its user syllable (a later
  // line for it wins), and a longer word is put with cost 0 and kUser.
  for (const Line& line : lines) {
    if (line.word.size() == 1)
      t.chars[line.word[0]].userSlot = line.reading[0];
    else
      t.Put(line.word, line.reading, 0, kUser);
    ++t.userEntries;
  }
}
}  // namespace lorvane

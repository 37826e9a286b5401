// A word list read in pieces of any size gives the dictionary of the whole
// list read at once, in both profiles: the decoding of every encoding, the
// split at any separator (letters in any case), the annotation and the
// encoding of the lines, all against their whole-buffer forms.
//
// Input: byte 0 the piece size (0: a mebibyte, else 1 to 255 bytes); byte 1
// the separator (the dialog's five, none, a user text whose UTF-8 length is
// byte 2, the text following, or by lines) and, with the top bit, the profile;
// the rest is the word list.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "Conversion.h"
#include "DictionaryText.h"
#include "FuzzCheck.h"
#include "HalvikCore.h"
#include "InProcessSyllables.h"
#include "ListColumns.h"
#include "OutputBuffer.h"
#include "Splitters.h"
#include "TextUtf8.h"

using namespace lorvane;

namespace {
class MemorySink : public DictionarySink {
 public:
  std::string bytes;
  void Write(std::string_view more) override { bytes.append(more); }
  bool Failed() const override { return false; }
  void Commit() override {}
};

class MemoryRun : public ConversionFrontEnd {
 public:
  MemoryRun(const std::string& list, const std::u16string& sep, MemorySink& sink)
      : list_(list), sep_(sep), sink_(sink) {}
  std::optional<WordList> OpenList(size_t piece) override { return WordList::FromBytes(list_, "empty", piece); }
  std::u16string Separator() override { return sep_; }
  std::u16string OutPath() override { return u"memory"; }
  std::unique_ptr<DictionarySink> OpenDictionary(const std::u16string&) override {
    return std::make_unique<Forward>(sink_);
  }

 private:
  struct Forward : DictionarySink {
    explicit Forward(MemorySink& to) : to_(to) {}
    void Write(std::string_view more) override { to_.Write(more); }
    bool Failed() const override { return false; }
    void Commit() override {}
    MemorySink& to_;
  };
  const std::string& list_;
  std::u16string sep_;
  MemorySink& sink_;
};

// The words of the whole text by lines: breaks CR LF, LF or CR, a final one
// adding nothing, blanks around trimmed, blank and comment lines left out.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string line;
  auto end = [&] {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; };
    const size_t first = std::find_if_not(line.begin(), line.end(), blank) - line.begin();
    const size_t last = line.rend() - std::find_if_not(line.rbegin(), line.rend(), blank);
    if (first < last && line[first] != u'#') words.push_back(line.substr(first, last - first));
    line.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      end();
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line.push_back(text[i]);
    }
  }
  if (!line.empty()) end();
  return words;
}

// The bytes a profile's writer puts before the first line (Rime's header).
std::string Header(Profile profile) {
  SyllableCache cache(Syllable);
  MemorySink sink;
  {
    OutputBuffer out(sink);
    MakeWriter(profile, cache)->Begin(u"memory", out);
    out.Flush();
  }
  return sink.bytes;
}

// The dictionary of the whole list at once, and how many words it holds. By
// lines, a line of columns gives its word, and its reading when that is one
// (ListColumns, tested alone).
std::string Whole(const std::string& list, const std::u16string& sep, bool byLines, Profile profile, size_t& written) {
  written = 0;
  std::u16string text;
  const bool utf8Profile = profile == Profile::Rime || profile == Profile::Fcitx5;
  std::string utf8 = Header(profile);
  bool first = true;
  const std::u16string decoded = DecodeWordList(list);
  for (const std::u16string& line : byLines ? Lines(decoded) : Split(decoded, sep)) {
    const ListEntry entry = byLines ? ListColumns(line) : ListEntry{line};
    const std::u16string word(entry.word);
    std::u16string annotation = GetPY(word, Syllable);
    WordSyllables column;
    if (!entry.reading.empty() && ReadColumn(entry.word, entry.reading, column))
      annotation = Utf8ToUtf16(std::string(column.Spaced()));
    if (utf8Profile) {
      if (word.empty() || LacksSyllable(annotation)) continue;
      // Every syllable Halvik gives is the engines' own, ü respelled.
      std::string out = Utf16ToUtf8(word) + (profile == Profile::Rime ? "\t" : " ");
      const std::string syllables = Utf16ToUtf8(annotation.substr(1));
      size_t from = 0;
      for (size_t end = 0; from <= syllables.size(); from = end + 1) {
        end = std::min(syllables.find(' ', from), syllables.size());
        std::string s = syllables.substr(from, end - from);
        if (s == "lue" || s == "nue") s = s.substr(0, 1) + "ve";
        if (s == "jv" || s == "qv" || s == "xv") s = s.substr(0, 1) + "u";
        out += (from ? (profile == Profile::Rime ? " " : "'") : "") + s;
      }
      ++written;
      utf8 += out + (profile == Profile::Rime ? "\t" + std::to_string(entry.weight ? entry.weight : 1) + "\n" : " 0\n");
    } else if (profile == Profile::Default) {
      if (!first) text += u"\r\n";
      text += DictionaryLine(word, annotation);
      ++written;
    } else if (!word.empty() && !LacksSyllable(annotation)) {
      text += word + u"\t1\t" + annotation.substr(1) + u"\r\n";
      ++written;
    }
    first = false;
  }
  return utf8Profile ? utf8 : TextToAnsi(text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool attached = HalvikAttach();
  FUZZ_CHECK(attached);
  if (size < 2) return 0;
  static const char16_t* const kSeparators[] = {u" ", u"\r\n", u"\t", u"\r", u"\n", u""};
  const size_t piece = data[0] == 0 ? size_t{1} << 20 : data[0];
  // The high bit picks google-tsv; otherwise the separator's choice over 8
  // picks the default profile, rime or fcitx5.
  static const Profile kProfiles[] = {Profile::Default, Profile::Rime, Profile::Fcitx5};
  const Profile profile = (data[1] & 0x80) ? Profile::GoogleTsv : kProfiles[(data[1] & 0x7F) / 8 % 3];
  const unsigned choice = (data[1] & 0x7F) % 8;
  size_t at = 2;
  std::u16string sep;
  if (choice < 6) {
    sep = kSeparators[choice];
  } else if (choice == 6) {
    const size_t length = at < size ? std::min<size_t>(data[at], size - at - 1) : 0;
    sep = Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + at + 1, length));
    at += 1 + length;
  }
  const std::string list(reinterpret_cast<const char*>(data) + std::min(at, size), size - std::min(at, size));
  if (list.empty()) return 0;

  MemorySink sink;
  MemoryRun run(list, sep, sink);
  SyllableCache syllables(Syllable);
  ConversionSettings settings;
  settings.profile = profile;
  settings.piece = piece;
  settings.byLines = choice == 7;
  ConversionSummary summary;
  const std::string failure = Convert(run, syllables, settings, summary);
  // A list of which the profile writes no word fails.
  size_t written = 0;
  const std::string whole = Whole(list, sep, settings.byLines, profile, written);
  FUZZ_CHECK(failure.empty() == (written > 0));
  if (failure.empty()) FUZZ_CHECK(sink.bytes == whole);
  return 0;
}

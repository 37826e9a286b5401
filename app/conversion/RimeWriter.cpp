/*
 * Writes Rime dictionaries. Begin adds a YAML header whose name comes from the output path and
 * whose version is the local date; Entry then writes each word as word, TAB, syllables, TAB,
 * weight. YamlScalar quotes the name so that YAML cannot read it back as another type.
 * RimeDictionaryName takes the file name without its .dict.yaml suffix, or else without its
 * extension.
 */
#include "RimeWriter.h"

#include <algorithm>
#include <ctime>

#include "TextCase.h"
#include "TextUtf8.h"

namespace lorvane {
namespace {
// A YAML string, double-quoted: a plain scalar such as null, yes, 123 or
// 0x10 would be read back as something other than the name.
std::string YamlScalar(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote or backslash gets a backslash before it; control bytes and DEL go out as \xNN, so a
    // TAB (0x09) becomes \x09.
    if (c == '"' || c == '\\') quoted += '\\';
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[(c >> 4) & 0xF];
      quoted += kHex[c & 0xF];
      continue;
    }
    quoted += c;
  }
  return quoted + "\"";
}

// The file name within path.
std::u16string FileName(const std::u16string& path) {
  // Either slash ends a folder, so Windows and POSIX paths both work; a path with neither is
  // itself the name.
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

const char16_t kRimeSuffix[] = u".dict.yaml";
}  // namespace

RimeWriter::RimeWriter() : SpelledWriter(std::make_unique<LetterSpeller>()) {}

void RimeWriter::Begin(const std::u16string& path, OutputBuffer& out) {
  SpelledWriter::Begin(path, out);
  // Stays empty if localtime fails, which gives version: "".
  char date[16] = "";
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) std::strftime(date, sizeof date, "%Y-%m-%d", local);
  out.Append(
      "# Rime dictionary\n"
      "# encoding: utf-8\n"
      "#\n"
      "# Made by Lorvane from a word list.\n"
      "\n"
      "---\n"
      "name: " +
      YamlScalar(RimeDictionaryName(path)) +
      "\n"
      "version: \"" +
      date +
      "\"\n"
      "sort: by_weight\n"
      "...\n"
      "\n");
}

void RimeWriter::Entry(const WordEntry& entry, std::string_view word, const WordSyllables& spelled, OutputBuffer& out) {
  out.Append(word);
  out.Append('\t');
  out.Append(spelled.Spaced().substr(1));
  out.Append('\t');
  // A weight of 0, meaning the list has none, is written as 1.
  out.Append(std::to_string(entry.weight ? entry.weight : 1));
  out.Append('\n');
}

bool IsRimeDictionaryFileName(const std::u16string& path) {
  const std::u16string name = FileName(path);
  const size_t n = std::char_traits<char16_t>::length(kRimeSuffix);
  // The name must be strictly longer than the suffix, so a bare .dict.yaml does not count.
  return name.size() > n && name.compare(name.size() - n, n, kRimeSuffix) == 0;
}

std::string RimeDictionaryName(const std::u16string& path) {
  // The path "-" has no file name, so it gets the fixed name lorvane.
  if (path == u"-") return "lorvane";
  std::u16string name = FileName(path);
  if (IsRimeDictionaryFileName(path)) {
    name.resize(name.size() - std::char_traits<char16_t>::length(kRimeSuffix));
  } else {
    const size_t dot = name.find_last_of(u'.');
    // A leading dot is kept, so .hidden stays whole instead of becoming empty.
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    // What is left of a name meant as NAME.dict.yaml (words.dict.yml,
    // words.dict.yaml.txt, Words.DICT.YAML) is no part of the name.
    for (const std::u16string suffix : {u".dict.yaml", u".dict"}) {
      // The suffix match ignores case. Words.DICT.YAML loses .YAML at the dot and then .DICT here,
      // leaving Words; words.dict.yaml.txt loses .txt and then .dict.yaml.
      if (name.size() > suffix.size() && AsciiLowerCase(name.substr(name.size() - suffix.size())) == suffix) {
        name.resize(name.size() - suffix.size());
        break;
      }
    }
  }
  // An empty name, as from a path ending in a slash, falls back to lorvane.
  return name.empty() ? "lorvane" : Utf16ToUtf8(name);
}
}  // namespace lorvane

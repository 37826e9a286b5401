// The dictionary profiles: one table of them, which every front end reads
// (lorvane-cli's -p and --help, the page, the window's menu), and the writer
// of each.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseReadings.h"
#include "ProfileWriter.h"
#include "SyllableCache.h"

namespace lorvane {
enum class Profile {
  Default,    // word, then a space and a syllable per character; CR LF between lines
  GoogleTsv,  // word, TAB, 1, TAB, syllables; CR LF after each; words lacking a syllable left out
  Rime,       // NAME.dict.yaml: a header, then word, TAB, syllables, TAB, weight; UTF-8, LF
  Fcitx5,     // libime's text dictionary: word, space, syl'syl, space, 0; UTF-8, LF
  Microsoft,  // Microsoft Pinyin's user-defined phrases, .dat
  Libpinyin,  // ibus-libpinyin's import text: word, space, syl'syl[, space, frequency]; UTF-8, LF
  Gboard,     // a zip holding dictionary.txt: code, TAB, word, TAB, zh-CN
  Macos,      // a property list of {phrase, shortcut}
};

// What a writer may be told besides its profile.
struct WriterOptions {
  // -p microsoft: the phrase's place among the candidates, 1-9; 2 keeps the
  // engine's own first choice first.
  int position = 2;
};

struct ProfileInfo {
  Profile profile;
  const char16_t* name;       // as -p takes it
  const char16_t* display;    // as a menu shows it
  const char16_t* extension;  // of the file, with its dot
  const char16_t* usage;      // what a line holds, for --help
  const char16_t* hint;       // how the file is imported, in one line
  const char16_t* engine;     // as the summary names the engine
  const char16_t* fileType;   // as the window's save chooser names the file's type
  // The file's media type, for a download; text without a charset is in the
  // system's code page.
  const char16_t* mediaType;
};

// Every profile, the default first.
const std::vector<ProfileInfo>& Profiles();
const ProfileInfo& InfoOf(Profile profile);
// The profile -p names; nullptr for none.
const ProfileInfo* FindProfile(std::u16string_view name);

// The readings a profile's dictionary gets when none are asked for: the
// library's for default and google-tsv (what the window writes, byte for
// byte), whole words for the engines' own formats. Every front end asks this.
ReadingMode DefaultReadings(Profile p);

// The profile's writer. The ANSI profiles take the characters' bytes from
// cache.
std::unique_ptr<ProfileWriter> MakeWriter(Profile profile, SyllableCache& cache, const WriterOptions& options = {});
}  // namespace lorvane

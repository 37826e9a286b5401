// lorvane-cli run as a user runs it, for the tests of its units: the built
// program, its standard streams in files, its messages decoded.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace lorvane {
#ifdef _WIN32
inline constexpr char kCli[] = "lorvane-cli.exe";
inline constexpr char kEol[] = "\r\n";
#else
inline constexpr char kCli[] = "lorvane-cli";
inline constexpr char kEol[] = "\n";
#endif

// Messages to a redirected stream, as text: the ANSI code page on Windows,
// UTF-8 elsewhere.
std::u16string MessageText(const std::string& bytes);

struct Result {
  int status;
  std::string out;
  std::u16string err;
};

// The program beside the tests, with stdinBytes on standard input; its
// streams are kept in the folder.
Result Cli(const TempFolder& folder, const std::vector<std::u16string>& args, const std::string& stdinBytes = "");
// The list on standard input, the dictionary to standard output ("-" "-"
// after args).
Result CliStreams(const TempFolder& folder, std::vector<std::u16string> args, const std::string& list);

// A copy of the program with its library and its phrase table, so that a run
// that wrote over the table would spoil nothing but the copy.
class ProgramCopy {
 public:
  ProgramCopy();
  Result Run(const std::vector<std::u16string>& args);
  TempFolder folder, streams;
};

// 行政, 长大, 行咖啡 and 重庆 in GBK, spelled out so the sources stay UTF-8.
inline const std::string kXingZheng = "\xD0\xD0\xD5\xFE", kZhangDa = "\xB3\xA4\xB4\xF3",
                         kXingKaFei = "\xD0\xD0\xBF\xA7\xB7\xC8", kChongQing = "\xD6\xD8\xC7\xEC";

namespace {
// A parameterised case shown by its why, in the test's name and its
// failures (the tests' cases live in this same unnamed namespace).
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.why, os) {
  return os << c.why;
}
}  // namespace
}  // namespace lorvane

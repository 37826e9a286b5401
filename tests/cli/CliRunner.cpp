/*
 * Runs the built command-line program as a child process with its three standard streams
 * redirected to files. It returns the exit status, the stdout bytes and the stderr text. Cli keeps
 * those files in the caller's folder. ProgramCopy copies the program, its library and phrases.txt
 * into its own folder's "prog" and keeps the stream files in a separate folder.
 */
#include "CliRunner.h"

#include "AnsiCodePage.h"
#include "HalvikBinding.h"
#include "TextUtf8.h"

namespace lorvane {
// Decodes stderr as the ANSI code page on Windows and as UTF-8 elsewhere.
std::u16string MessageText(const std::string& bytes) {
#ifdef _WIN32
  return AnsiToText(bytes);
#else
  return Utf8ToUtf16(bytes);
#endif
}

Result Cli(const TempFolder& folder, const std::vector<std::u16string>& args, const std::string& stdinBytes) {
  // Standard input is written to a file first, because RunProgram reads it from a path.
  WriteBytes(folder / "stdin", stdinBytes);
  const int status =
      RunProgram(HalvikBinding::ProgramFolder() / kCli, args, folder / "stdin", folder / "stdout", folder / "stderr");
  return {status, ReadBytes(folder / "stdout"), MessageText(ReadBytes(folder / "stderr"))};
}

Result CliStreams(const TempFolder& folder, std::vector<std::u16string> args, const std::string& list) {
  // The first "-" reads the list from standard input, and the second writes the dictionary to
  // standard output.
  args.insert(args.end(), {u"-", u"-"});
  return Cli(folder, args, list);
}

ProgramCopy::ProgramCopy() {
  fs::create_directory(folder / "prog");
  for (const char* name : {kCli, HalvikBinding::FileName(), "phrases.txt"})
    fs::copy_file(HalvikBinding::ProgramFolder() / name, folder / "prog" / name);
}

Result ProgramCopy::Run(const std::vector<std::u16string>& args) {
  const int status =
      RunProgram(folder / "prog" / kCli, args, streams / "stdin", streams / "stdout", streams / "stderr");
  return {status, ReadBytes(streams / "stdout"), MessageText(ReadBytes(streams / "stderr"))};
}
}  // namespace lorvane

// Each dictionary format of the window's system menu, under Wine and Xvfb:
// the window writes the bytes lorvane-cli writes for the same list and
// readings.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Profiles.h"
#include "Toolkit.h"
#include "WindowTest_win.h"

namespace e2e {
namespace {

using lorvane::DefaultReadings;
using lorvane::Profile;
using lorvane::ProfileInfo;
using lorvane::Profiles;
using lorvane::ReadingMode;

uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

void Zero(std::string& bytes, size_t at, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes.at(at + i) = '\0';
}

// The file with the moments of its making zeroed, and only those: Rime's
// day, the .dat header's Unix time (at 0x20) and each record's time (12
// bytes into it), the zip's file time and date in the local header and the
// central directory. A file not laid out as its format says is returned as
// it is, to differ.
std::string WithoutTimes(const std::string& bytes, Profile profile) {
  std::string out = bytes;
  try {
    switch (profile) {
      case Profile::Rime: return WithoutVersionLine(bytes);
      case Profile::Microsoft: {
        if (bytes.compare(0, 8, "mschxudp") != 0) return bytes;
        const uint32_t records = U32At(bytes, 0x14), count = U32At(bytes, 0x1C);
        Zero(out, 0x20, 4);
        for (uint32_t i = 0; i < count; ++i) Zero(out, records + U32At(bytes, 0x40 + 4 * i) + 12, 4);
        return out;
      }
      case Profile::Gboard: {
        if (bytes.size() < 22 || bytes.compare(0, 4, "PK\3\4") != 0) return bytes;
        const size_t end = bytes.size() - 22;  // no archive comment
        if (bytes.compare(end, 4, "PK\5\6") != 0) return bytes;
        const size_t central = U32At(bytes, end + 16);
        if (bytes.compare(central, 4, "PK\1\2") != 0) return bytes;
        Zero(out, 10, 4);
        Zero(out, central + 12, 4);
        return out;
      }
      default: return bytes;
    }
  } catch (const std::out_of_range&) {
    return bytes;
  }
}

// The clock's two-second step now: the zip's time keeps even seconds, and
// the .dat's seconds change with it.
ULONGLONG TwoSecondStep() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks;  // 100 ns since 1601, an even second
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  return ticks.QuadPart / 20000000;
}

struct FormatRun {
  size_t format;  // in the core's profile table
  bool phrase;    // whole-word readings
  bool chosen;    // the readings chosen in the menu, not the format's default
};

std::vector<FormatRun> FormatRuns() {
  std::vector<FormatRun> runs;
  for (size_t i = 0; i < Profiles().size(); ++i) {
    const bool byDefault = DefaultReadings(Profiles()[i].profile) == ReadingMode::Phrase;
    runs.push_back({i, byDefault, false});
    runs.push_back({i, !byDefault, true});
  }
  return runs;
}

class WindowFormats : public ::testing::TestWithParam<FormatRun> {};

// Each format of the system menu, with its default readings and with the
// other ones: the window writes the bytes lorvane-cli writes for the same
// list (the moments of making aside: WithoutTimes).
TEST_P(WindowFormats, WritesWhatTheCliWrites) {
  const FormatRun& run = GetParam();
  const ProfileInfo& format = Profiles()[run.format];
  const std::wstring dir = driver::NewTempFolder(L"formats");
  const std::wstring in = dir + L"\\词条.txt", name = L"\\lorvane_words" + Wide(format.extension);
  ASSERT_TRUE(driver::WriteBytes(in, FormatsList()));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\window").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\cli").c_str(), nullptr));

  Lorvane app(LorvaneExe());
  const Main m = driver::WaitForMain(app);
  ASSERT_TRUE(m.hwnd);
  SystemCommand(m, tk::ChoiceId(IDM_PROFILE, run.format));
  if (run.chosen) SystemCommand(m, run.phrase ? IDM_READINGS_PHRASE : IDM_READINGS_CHAR);
  ExpectSuccessText(driver::RunWindow(app, m, in, dir + L"\\window" + name));
  const std::string written = driver::ReadOrEmpty(dir + L"\\window" + name);
  // Files that carry their time are made again in a later two-second step
  // of the clock (the zip's, and so a later second), so that only the times
  // may differ.
  const bool timed = format.profile == Profile::Microsoft || format.profile == Profile::Gboard;
  const ULONGLONG madeIn = TwoSecondStep();
  if (timed) {
    ASSERT_TRUE(driver::WaitUntil([&] { return TwoSecondStep() > madeIn; }, 5000));
  }
  const std::string expected = CliDictionary(in, dir + L"\\cli" + name, Wide(format.name), run.phrase);
  ASSERT_FALSE(expected.empty());
  if (timed) {
    EXPECT_NE(written, expected) << "the files carry no time of their making";
  }
  EXPECT_EQ(WithoutTimes(written, format.profile), WithoutTimes(expected, format.profile));
}

INSTANTIATE_TEST_SUITE_P(Menu, WindowFormats, ::testing::ValuesIn(FormatRuns()),
                         [](const ::testing::TestParamInfo<FormatRun>& param) {
                           return FormatTestName(param.param.format) + (param.param.phrase ? "_phrase" : "_char") +
                                  (param.param.chosen ? "_chosen" : "");
                         });

}  // namespace
}  // namespace e2e

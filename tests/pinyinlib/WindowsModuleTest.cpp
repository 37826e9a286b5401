// What only the Windows module has: its export table and version resource.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "LoadedHalvik.h"

using namespace lorvane;

namespace {

// Reads the export directory straight from the loaded image. The module handle is the image base,
// e_lfanew leads to the NT headers, and every address is an RVA added to base. The machine check
// confirms the 32-bit layout that IMAGE_NT_HEADERS32 assumes.
TEST(WindowsModule, ExportsExactlyGetpinyinAndMajorUndecorated) {
  LoadedHalvik lib;
  ASSERT_NE(lib.module, nullptr);
  auto* base = static_cast<const BYTE*>(lib.module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(dir.VirtualAddress, 0u);
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::set<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) found.insert(reinterpret_cast<const char*>(base + names[i]));
  EXPECT_EQ(found, (std::set<std::string>{"GETPINYIN", "MAJOR"}));
  // A count of 2 also rules out any export reachable only by ordinal.
  EXPECT_EQ(exports->NumberOfFunctions, 2u);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
}

// Looks in the string block keyed 040904B0. A missing value comes back as "<missing>", so a
// failure prints readably.
std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT len = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &len) || !value) return L"<missing>";
  return std::wstring(static_cast<const wchar_t*>(value));
}

// Halvik.dll's version resource, or nothing when it cannot be read.
std::vector<BYTE> VersionInfo() {
  // Reads the file on disk rather than the loaded module.
  const std::wstring file = (LoadedHalvik::Folder() / "Halvik.dll").wstring();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  std::vector<BYTE> info(size);
  // On any failure the vector is emptied, so callers only need to test empty().
  if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, info.data())) info.clear();
  return info;
}

TEST(WindowsModule, VersionResourceReadsBack) {
  const std::vector<BYTE> info = VersionInfo();
  ASSERT_FALSE(info.empty());

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
  // MAKELONG puts major 1 in the high word and minor 1 in the low word, giving 0x00010001.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 1));  // 1.1
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);              // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  // The translation must match the 040904B0 key used by VersionString: 0x0409, then 0x04B0, which
  // is 1200.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &len));
  EXPECT_EQ(translation->language, 0x0409);
  EXPECT_EQ(translation->codePage, 1200);
}

struct VersionText {
  const char* why;
  const wchar_t* name;
  const wchar_t* value;
};
// Prints only why, since the other fields are wide strings.
void PrintTo(const VersionText& c, std::ostream* os) { *os << c.why; }

class VersionStrings : public testing::TestWithParam<VersionText> {};

TEST_P(VersionStrings, ReadBack) {
  const std::vector<BYTE> info = VersionInfo();
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(VersionString(info, GetParam().name), GetParam().value);
}

// Each case is named by why, for example ReadBack/FileVersion. Values are compared exactly, so
// "Halvik.Dll" must keep its case.
INSTANTIATE_TEST_SUITE_P(WindowsModule, VersionStrings,
                         testing::Values(VersionText{"FileVersion", L"FileVersion", L"1.1"},
                                         VersionText{"ProductVersion", L"ProductVersion", L"1.1"},
                                         VersionText{"FileDescription", L"FileDescription", L"Halvik"},
                                         VersionText{"InternalName", L"InternalName", L"Halvik"},
                                         VersionText{"OriginalFilename", L"OriginalFilename", L"Halvik.Dll"}),
                         [](const testing::TestParamInfo<VersionText>& c) { return std::string(c.param.why); });
}  // namespace

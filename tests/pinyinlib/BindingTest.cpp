// The program's side of the library: load on first use from one folder only,
// describe what is missing, and try again on the next call.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "Failure.h"
#include "HalvikBinding.h"
#include "LoadedHalvik.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace lorvane;

namespace fs = std::filesystem;

namespace {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("lorvane-binding-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

TEST(Binding, AMissingLibraryIsNamedAndTheNextCallTriesAgain) {
  TempFolder folder;
  HalvikBinding binding(folder.path());
  const std::string why = FailureOf([&] { binding.GetPinyin(-10544); });
  EXPECT_NE(why.find(HalvikBinding::FileName()), std::string::npos) << why;
  EXPECT_NE(FailureOf([&] { binding.Major(); }), "");

  fs::copy_file(LoadedHalvik::Folder() / HalvikBinding::FileName(), folder.path() / HalvikBinding::FileName());
  EXPECT_EQ(binding.Major(), "1.1");
  EXPECT_EQ(binding.GetPinyin(-10544), "zhong");
}

TEST(Binding, AMissingEntryIsNamedAndTheOthersStillWork) {
  // A library of the right name that exports MAJOR only.
  HalvikBinding binding(LoadedHalvik::Folder().parent_path() / "halvik-without-getpinyin");
  const std::string why = FailureOf([&] { binding.GetPinyin(-10544); });
  EXPECT_NE(why.find("GETPINYIN"), std::string::npos) << why;
  EXPECT_EQ(binding.Major(), "1.1");
  EXPECT_NE(FailureOf([&] { binding.GetPinyin(-10544); }), "");
}

TEST(Binding, NeverLoadsTheLibraryFromTheCurrentDirectoryOrPath) {
  // This program's own folder holds no library; the current directory and
  // PATH do.
  ASSERT_FALSE(fs::exists(HalvikBinding::ProgramFolder() / HalvikBinding::FileName()));
  const fs::path before = fs::current_path();
  fs::current_path(LoadedHalvik::Folder());
#ifdef _WIN32
  std::wstring path(32767, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  SetEnvironmentVariableW(L"PATH", (LoadedHalvik::Folder().wstring() + L";" + path).c_str());
  // The ordinary search would find it, so the test means something.
  HMODULE plain = LoadLibraryW(L"Halvik.dll");
  EXPECT_NE(plain, nullptr);
  if (plain) FreeLibrary(plain);
#endif
  HalvikBinding binding;
  const std::string why = FailureOf([&] { binding.Major(); });
  fs::current_path(before);
#ifdef _WIN32
  SetEnvironmentVariableW(L"PATH", path.c_str());
#endif
  EXPECT_NE(why, "");
}

}  // namespace

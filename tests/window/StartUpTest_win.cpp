// What Lorvane.exe needs to start: Halvik.dll beside it, and what the
// program file carries (version, icon, picture, manifest), with a face for
// the windows that this system really has.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Toolkit.h"
#include "WindowTest_win.h"

namespace e2e {
namespace {

// Without Halvik.dll beside it the program reports the missing library and
// ends with a failure code; its main window never shows.
TEST(StartUp, MissingHalvikStopsBeforeTheWindowShows) {
  const std::wstring dir = driver::NewTempFolder(L"nohalvik");
  const std::wstring exe = dir + L"\\Lorvane.exe";
  ASSERT_TRUE(CopyFileW(LorvaneExe().c_str(), exe.c_str(), FALSE));
  Lorvane app(exe);

  HWND report = nullptr;
  bool mainShown = false;
  driver::WaitUntil([&] {
    mainShown = mainShown || app.TopWindow(LORVANE_MAINFRM_CLASS) != nullptr;
    report = app.TopWindow(L"#32770", L"Lorvane");
    return report != nullptr;
  });
  ASSERT_TRUE(report) << "no report of the missing library";
  const std::wstring text = driver::Text(GetDlgItem(report, 0xFFFF));
  EXPECT_NE(text.find(L"Halvik.dll"), std::wstring::npos) << driver::Utf8(text);
  EXPECT_FALSE(mainShown);
  EXPECT_EQ(app.TopWindow(LORVANE_MAINFRM_CLASS, nullptr, false), nullptr);
  driver::Click(GetDlgItem(report, IDOK));
  DWORD code = 0;
  ASSERT_TRUE(app.WaitExit(15000, &code));
  EXPECT_NE(code, 0u);
}

int CALLBACK CollectFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
  const std::wstring face = lf->lfFaceName;
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(std::u16string(face.begin(), face.end()));
  return 1;
}

// The width and height of a JPEG from its first start-of-frame marker.
bool JpegSize(const unsigned char* p, size_t n, int& w, int& h) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  for (size_t i = 2; i + 9 < n;) {
    if (p[i] != 0xFF) return false;
    const unsigned char marker = p[i + 1];
    const size_t len = static_cast<size_t>(p[i + 2] << 8 | p[i + 3]);
    if (marker >= 0xC0 && marker <= 0xC3) {
      h = p[i + 5] << 8 | p[i + 6];
      w = p[i + 7] << 8 | p[i + 8];
      return true;
    }
    i += 2 + len;
  }
  return false;
}

// The program file's resources, loaded as data.
class ProgramFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = LoadLibraryExW(LorvaneExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(file_);
  }
  void TearDown() override {
    if (file_) FreeLibrary(file_);
  }
  const unsigned char* Resource(int id, LPCWSTR type, DWORD& size) const {
    HRSRC r = FindResourceW(file_, MAKEINTRESOURCEW(id), type);
    if (!r) return nullptr;
    size = SizeofResource(file_, r);
    return static_cast<const unsigned char*>(LockResource(LoadResource(file_, r)));
  }
  HMODULE file_ = nullptr;
};

// Version 1.0.0.1106, one 32 x 32 24-bit icon (the file's and the window's),
// the 647 x 434 JPEG, a DPI-aware manifest.
TEST_F(ProgramFile, VersionIconPictureAndManifest) {
  const std::wstring exe = LorvaneExe();
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1106, 0));

  DWORD size = 0;
  // GRPICONDIR: 6-byte header, then 14-byte entries.
  const unsigned char* group = Resource(IDI_LORVANE, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, size);
  ASSERT_TRUE(group);
  ASSERT_GE(size, 20u);
  EXPECT_EQ(group[4] | group[5] << 8, 1) << "one image";
  EXPECT_EQ(group[6], 32);
  EXPECT_EQ(group[7], 32);
  EXPECT_EQ(group[6 + 6] | group[6 + 7] << 8, 24) << "bits per pixel";

  const unsigned char* jpeg = Resource(IDR_IMAGE1, MAKEINTRESOURCEW(10) /* RT_RCDATA */, size);
  ASSERT_TRUE(jpeg);
  int w = 0, h = 0;
  ASSERT_TRUE(JpegSize(jpeg, size, w, h));
  EXPECT_EQ(w, 647);
  EXPECT_EQ(h, 434);

  const unsigned char* manifest = Resource(1, MAKEINTRESOURCEW(24) /* RT_MANIFEST */, size);
  ASSERT_TRUE(manifest);
  const std::string text(reinterpret_cast<const char*>(manifest), size);
  EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos) << text;
}

// A face for the windows that this system really has.
TEST(Resources, TheWindowsFaceIsInstalled) {
  std::vector<std::u16string> installed;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, CollectFamily, reinterpret_cast<LPARAM>(&installed), 0);
  ReleaseDC(nullptr, dc);
  const std::u16string face = tk::ChooseFace(tk::kFaceCandidates, installed);
  const std::wstring wface(face.begin(), face.end());
  EXPECT_NE(std::find(installed.begin(), installed.end(), face), installed.end())
      << "none of the faces is installed; text falls back to the system's mapping";
  RecordProperty("face", driver::Utf8(wface));
  std::printf("windows use the face %s\n", driver::Utf8(wface).c_str());
}

}  // namespace
}  // namespace e2e

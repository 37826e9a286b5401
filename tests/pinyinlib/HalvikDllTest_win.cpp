// A sample of the character map as a Windows caller sees it: Halvik.dll
// loaded from this program's folder, GETPINYIN called through its stdcall
// export, results read as BSTR byte strings and freed with SysFreeString.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <string>

#include "Halvik.h"

namespace {

class HalvikDll : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wchar_t path[MAX_PATH];
    const DWORD len = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(len, 0u);
    ASSERT_LT(len, static_cast<DWORD>(MAX_PATH));  // a truncated path would load the wrong file
    std::wstring dll(path, len);
    dll.resize(dll.find_last_of(L"\\/") + 1);
    dll += L"Halvik.dll";
    module_ = LoadLibraryW(dll.c_str());
    ASSERT_NE(module_, nullptr) << "LoadLibraryW failed: " << GetLastError();
    getPinyin_ = reinterpret_cast<HalvikGetPinyinFn>(reinterpret_cast<void*>(GetProcAddress(module_, "GETPINYIN")));
    ASSERT_NE(getPinyin_, nullptr);
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    getPinyin_ = nullptr;
  }

  // The caller's code: the GBK code as a signed 16-bit value, sign-extended.
  static std::string Pinyin(uint16_t gbk) {
    BSTR s = getPinyin_(static_cast<int16_t>(gbk));
    std::string out(s ? reinterpret_cast<const char*>(s) : "", SysStringByteLen(s));
    SysFreeString(s);
    return out;
  }

  static HMODULE module_;
  static HalvikGetPinyinFn getPinyin_;
};

HMODULE HalvikDll::module_ = nullptr;
HalvikGetPinyinFn HalvikDll::getPinyin_ = nullptr;

TEST_F(HalvikDll, SampleOfTellingRows) {
  struct Case {
    uint16_t gbk;
    const char* text;
    const char* what;
  };
  const Case cases[] = {
      {0xD2BB, "yi", "一"},
      {0x8140, "yu", "丂 lowest code"},
      {0xFD9B, "yu", "龥 last"},
      {0xB0A1, "a", "啊 first of level 1"},
      {0xD7F9, "zuo", "座"},
      {0xF7FE, "zha", "齄"},
      {0xD0D0, "hang", "行"},
      {0xB3A4, "chang", "长"},
      {0xD6D8, "zhong", "重"},
      {0xB5C4, "de", "的"},
      {0xC1CB, "le", "了"},
      {0xBBB9, "hai", "还"},
      {0xBEF5, "jiao", "觉"},
      {0xC2CA, "lv", "率"},
      {0xC5AE, "nv", "女"},
      {0xC2D4, "lue", "略"},
      {0xC5B0, "nue", "虐"},
      {0xBED3, "ju", "居"},
      {0xC1A9, "liang", "俩"},
      {0xE0C5, "en", "嗯"},
      {0xDFBC, "mu", "呒"},
      {0x9A47, "ei", "欸"},
      {0xE0C7, "dia", "嗲"},
      {0x924F, "den", "扥"},
      {0xED45, "eng", "鞥"},
      {0xD285, "fiao", "覅"},
      {0xB7F0, "fo", "佛"},
      {0xBD6F, "gei", "給"},
      {0xFC51, "nun", "黁"},
      {0xE887, "nie", "鑷"},
      {0xE888, "", "鑸 not assigned"},
      {0xE889, "cuan", "鑹"},
      {0x8162, "", "乥 zero"},
      {0xAE46, "", "瓼 zero"},
      {0xA3AC, "", "full-width comma"},
      {0xFD9C, "", "compatibility ideograph"},
      {0x0041, "", "single-byte A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pinyin(c.gbk), c.text) << c.what;
}

}  // namespace

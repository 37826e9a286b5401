// A sample of the character map as a Windows caller sees it: Halvik.dll
// loaded from this program's folder, GETPINYIN called through its stdcall
// export, results read as BSTR byte strings and freed with SysFreeString.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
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

struct Sample {
  uint16_t gbk;
  const char* text;
  const char* what;
};
void PrintTo(const Sample& c, std::ostream* os) { *os << c.what; }

class HalvikDllRow : public HalvikDll, public testing::WithParamInterface<Sample> {};

TEST_P(HalvikDllRow, ReadsTheMapsSyllable) { EXPECT_EQ(Pinyin(GetParam().gbk), GetParam().text); }

std::string GbkName(const testing::TestParamInfo<Sample>& row) {
  char name[8];
  std::snprintf(name, sizeof name, "Gbk%04X", static_cast<unsigned>(row.param.gbk));
  return name;
}

// A sample of the telling rows, the unassigned and zero characters and a
// single byte.
INSTANTIATE_TEST_SUITE_P(
    SampleOfTellingRows, HalvikDllRow,
    testing::Values(Sample{0xD2BB, "yi", "一"}, Sample{0x8140, "yu", "丂 lowest code"}, Sample{0xFD9B, "yu", "龥 last"},
                    Sample{0xB0A1, "a", "啊 first of level 1"}, Sample{0xD7F9, "zuo", "座"},
                    Sample{0xF7FE, "zha", "齄"}, Sample{0xD0D0, "hang", "行"}, Sample{0xB3A4, "chang", "长"},
                    Sample{0xD6D8, "zhong", "重"}, Sample{0xB5C4, "de", "的"}, Sample{0xC1CB, "le", "了"},
                    Sample{0xBBB9, "hai", "还"}, Sample{0xBEF5, "jiao", "觉"}, Sample{0xC2CA, "lv", "率"},
                    Sample{0xC5AE, "nv", "女"}, Sample{0xC2D4, "lue", "略"}, Sample{0xC5B0, "nue", "虐"},
                    Sample{0xBED3, "ju", "居"}, Sample{0xC1A9, "liang", "俩"}, Sample{0xE0C5, "en", "嗯"},
                    Sample{0xDFBC, "mu", "呒"}, Sample{0x9A47, "ei", "欸"}, Sample{0xE0C7, "dia", "嗲"},
                    Sample{0x924F, "den", "扥"}, Sample{0xED45, "eng", "鞥"}, Sample{0xD285, "fiao", "覅"},
                    Sample{0xB7F0, "fo", "佛"}, Sample{0xBD6F, "gei", "給"}, Sample{0xFC51, "nun", "黁"},
                    Sample{0xE887, "nie", "鑷"}, Sample{0xE888, "", "鑸 not assigned"}, Sample{0xE889, "cuan", "鑹"},
                    Sample{0x8162, "", "乥 zero"}, Sample{0xAE46, "", "瓼 zero"},
                    Sample{0xA3AC, "", "full-width comma"}, Sample{0xFD9C, "", "compatibility ideograph"},
                    Sample{0x0041, "", "single-byte A"}),
    GbkName);

}  // namespace

// Halvik's exports as a caller binds them. On Windows they are the stdcall
// exports GETPINYIN and MAJOR of Halvik.dll and return BSTRs used as byte
// containers; natively the same names come from Halvik.so, whose results have
// the same layout (a 32-bit byte count before the bytes, zero-terminated) and
// are released with HalvikFreeString instead of SysFreeString.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#include <oleauto.h>
#define HALVIK_CALL __stdcall
typedef BSTR HalvikString;
#else
#define HALVIK_CALL
typedef char* HalvikString;
#endif

#if defined(HALVIK_BUILDING) && !defined(_WIN32)
#define HALVIK_EXPORT __attribute__((visibility("default")))
#else
#define HALVIK_EXPORT
#endif

extern "C" {
// The toneless syllable of one ANSI character code (the signed 16-bit code,
// sign-extended), or the null handle when the character has none.
HALVIK_EXPORT HalvikString HALVIK_CALL GETPINYIN(int32_t code);
// The library's version text, "1.1".
HALVIK_EXPORT HalvikString HALVIK_CALL MAJOR();
#ifndef _WIN32
HALVIK_EXPORT void HalvikFreeString(HalvikString s);
#endif
}

typedef HalvikString(HALVIK_CALL* HalvikGetPinyinFn)(int32_t code);
typedef HalvikString(HALVIK_CALL* HalvikMajorFn)();
typedef void (*HalvikFreeStringFn)(HalvikString s);

// Byte count of a result; the null handle is the empty text.
inline uint32_t HalvikStringByteLen(HalvikString s) { return s ? reinterpret_cast<const uint32_t*>(s)[-1] : 0u; }

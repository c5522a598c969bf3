// SPDX-License-Identifier: GPL-3.0-or-later
// National-language services: code page conversions and string mapping with
// the parameters, results and error codes of the Windows functions of the same
// names. On Windows the code page functions forward to the system; elsewhere
// they run on our own generated tables. LCMapStringA is ours on every system,
// so that both builds map alike.
#pragma once

#include <cstdint>

namespace nls {

using UINT = unsigned int;
using DWORD = std::uint32_t;
using BOOL = int;
using LCID = DWORD;

// Code page identifiers with a meaning of their own.
inline constexpr UINT CP_ACP = 0;         // the system ANSI code page
inline constexpr UINT CP_THREAD_ACP = 3;  // the ANSI code page of the calling thread's locale
inline constexpr UINT CP_UTF8 = 65001;

// The code pages this system converts between; Windows gives them no names.
inline constexpr UINT kGbkCodePage = 936;   // GBK, Simplified Chinese
inline constexpr UINT kBig5CodePage = 950;  // Big5, Traditional Chinese

// Conversion flags. Only these are supported; any other flag fails with
// ERROR_INVALID_FLAGS. The two that make ill-formed input an error
// (ERROR_NO_UNICODE_TRANSLATION) are supported for CP_UTF8 only; with CP_UTF8,
// WC_NO_BEST_FIT_CHARS is accepted and does nothing.
inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;        // the default: no decomposition
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;  // ill-formed input fails the call
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;  // a lone surrogate fails the call
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;  // only characters that read back alike

// Error codes, as GetLastError reports them.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;  // an allocation of the function failed
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
// A length or a result that does not fit an int: refused, never wrapped.
inline constexpr DWORD ERROR_ARITHMETIC_OVERFLOW = 534;
inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;
// Ill-formed input under MB_ERR_INVALID_CHARS or WC_ERR_INVALID_CHARS. The
// whole text is converted before the call fails: what fitted stays written,
// and a want of room is reported first.
inline constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// LCMapStringA flags and locales that this system uses.
inline constexpr DWORD LCMAP_TRADITIONAL_CHINESE = 0x04000000;
inline constexpr LCID LOCALE_ZH_CN = 0x0804;  // Chinese, People's Republic of China

// With CP_UTF8, each ill-formed part of the input reads as one U+FFFD: a
// byte that starts no sequence, or a lead byte with the continuation bytes
// that follow it up to the first that does not fit (an overlong form, a
// surrogate or a value past U+10FFFF is known by its second byte, which then
// belongs to the part). With room for only the first unit of a surrogate
// pair, that unit is written and the call fails for want of room.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar);

// With CP_UTF8, a surrogate without its partner writes U+FFFD, and only that
// counts as a default character used (*lpUsedDefaultChar is 0 when the call
// fails); lpDefaultChar is ignored.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr,
                        int cchWideChar, char* lpMultiByteStr, int cbMultiByte,
                        const char* lpDefaultChar, BOOL* lpUsedDefaultChar);

int LCMapStringA(LCID Locale, DWORD dwMapFlags, const char* lpSrcStr, int cchSrc, char* lpDestStr,
                 int cchDest);

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// The code page that CP_ACP and CP_THREAD_ACP stand for at this moment on the
// calling thread; any other identifier is returned unchanged. Throws
// std::bad_alloc when it cannot find out for want of memory.
UINT ResolveCodePage(UINT CodePage);

}  // namespace nls

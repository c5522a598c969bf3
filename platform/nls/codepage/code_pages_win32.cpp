// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the code page functions are the system's own; only the test
// hooks for withdrawn code pages and code pages out of memory sit in front of
// them.
//
// nls.h comes first: <windows.h> defines macros named like its constants
// (CP_ACP, ERROR_...), which would otherwise break its declarations.
#include "nls/codepage/code_page_availability.h"
#include "nls/fail.h"
#include "nls/nls.h"

#include <windows.h>

namespace nls {
namespace {

static_assert(sizeof(char16_t) == sizeof(WCHAR));

// The error a test hook makes a conversion of the code page fail with, or 0.
DWORD HookedFailure(UINT code_page) {
  if (!detail::AnyCodePageWithdrawn()) return 0;
  const UINT resolved = ResolveCodePage(code_page);
  if (detail::IsCodePageWithdrawn(resolved)) return ERROR_INVALID_PARAMETER;
  if (detail::IsCodePageOutOfMemory(resolved)) return ERROR_NOT_ENOUGH_MEMORY;
  return 0;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar) {
  if (const DWORD failure = HookedFailure(CodePage)) return detail::Fail(failure);
  return ::MultiByteToWideChar(CodePage, dwFlags, lpMultiByteStr, cbMultiByte,
                               reinterpret_cast<WCHAR*>(lpWideCharStr), cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr,
                        int cchWideChar, char* lpMultiByteStr, int cbMultiByte,
                        const char* lpDefaultChar, BOOL* lpUsedDefaultChar) {
  if (const DWORD failure = HookedFailure(CodePage)) return detail::Fail(failure);
  return ::WideCharToMultiByte(CodePage, dwFlags, reinterpret_cast<const WCHAR*>(lpWideCharStr),
                               cchWideChar, lpMultiByteStr, cbMultiByte, lpDefaultChar,
                               lpUsedDefaultChar);
}

DWORD GetLastError() { return ::GetLastError(); }

void SetLastError(DWORD dwErrCode) { ::SetLastError(dwErrCode); }

UINT ResolveCodePage(UINT CodePage) {
  if (CodePage == CP_ACP) return ::GetACP();
  if (CodePage != CP_THREAD_ACP) return CodePage;
  // The thread locale's ANSI code page, as the system resolves CP_THREAD_ACP.
  UINT code_page = 0;
  if (::GetLocaleInfoW(::GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&code_page),
                       sizeof code_page / sizeof(WCHAR)) == 0 ||
      code_page == 0) {
    return ::GetACP();
  }
  return code_page;
}

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
// How the runtime chooses its default code page at start-up.
#pragma once

#include <string_view>

#include "nls/nls.h"

namespace rtl {

inline constexpr nls::DWORD VER_PLATFORM_WIN32_NT = 2;

struct OsVersion {
  nls::DWORD platform_id;
  nls::DWORD major_version;
};

// NT-family systems of version 5 or later resolve the thread's ANSI code page at
// each conversion (CP_THREAD_ACP); older ones take the thread locale's
// LOCALE_IDEFAULTANSICODEPAGE entry as a decimal number, or 0 when it is none.
nls::UINT ChooseDefaultCodePage(OsVersion version, std::u16string_view locale_ansi_code_page);

}  // namespace rtl

// SPDX-License-Identifier: GPL-3.0-or-later
// The default code page is chosen once, before main, from the system version
// and the thread locale, as the runtime of a Windows program does at start-up.
//
// nls.h comes first: <windows.h> defines macros named like its constants.
#include "nls/nls.h"
#include "rtl/default_code_page.h"
#include "rtl/strings.h"

#include <windows.h>

#include <string>

namespace rtl {
namespace {

static_assert(sizeof(char16_t) == sizeof(WCHAR));

OsVersion RunningVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (::GetVersionExW(&info) == 0) return {0, 0};
  return {info.dwPlatformId, info.dwMajorVersion};
}

// The entry holds at most seven characters; a longer one does not fit and
// reads as empty, that is as no number.
std::u16string ThreadLocaleAnsiCodePage() {
  WCHAR entry[8] = {};
  const int length = ::GetLocaleInfoW(::GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, entry, 8);
  if (length <= 1) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(entry),
                        static_cast<std::size_t>(length - 1));
}

nls::UINT Chosen() {
  static const nls::UINT code_page =
      ChooseDefaultCodePage(RunningVersion(), ThreadLocaleAnsiCodePage());
  return code_page;
}

// Makes the choice at start-up even when the first conversion comes later.
[[maybe_unused]] const nls::UINT chosen_at_start_up = Chosen();

}  // namespace

nls::UINT DefaultCodePage() { return Chosen(); }

}  // namespace rtl

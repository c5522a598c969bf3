// SPDX-License-Identifier: GPL-3.0-or-later
// The default code page as the runtime chooses it at start-up on this system.
#include "rtl/default_code_page.h"
#include "nls/nls.h"
#include "rtl/strings.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(DefaultCodePage, IsTheThreadsAnsiCodePageOnNtFiveAndLater) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_NE(::GetVersionExW(&version), 0);
  ASSERT_EQ(version.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  ASSERT_GT(version.dwMajorVersion, 4u);
  EXPECT_EQ(rtl::DefaultCodePage(), 3u);  // CP_THREAD_ACP
}

TEST(DefaultCodePage, OnOlderSystemsIsTheThreadLocalesAnsiCodePageEntry) {
  wchar_t entry[8] = {};
  ASSERT_GT(::GetLocaleInfoW(::GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, entry, 8), 1);
  const std::u16string text(reinterpret_cast<const char16_t*>(entry));
  // Windows 95 and NT 4 read the entry as a number: the ANSI code page itself.
  EXPECT_EQ(rtl::ChooseDefaultCodePage({1, 4}, text), ::GetACP());
  EXPECT_EQ(rtl::ChooseDefaultCodePage({VER_PLATFORM_WIN32_NT, 4}, text), ::GetACP());
}

}  // namespace

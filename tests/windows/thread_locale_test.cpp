// SPDX-License-Identifier: GPL-3.0-or-later
// The thread locale, and with it the default code page's conversions, goes
// back to the user's default when the system says its settings changed.
#include "main_window.h"

// After main_window.h: nls.h's names must come before <windows.h>'s macros.
#include "rtl/strings.h"

namespace windows_test {
namespace {

// A locale other than the user's, so that a reset shows.
LCID OtherLocale() { return ::GetUserDefaultLCID() == 0x0409 ? 0x0804 : 0x0409; }

void Broadcast(UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, message, wparam, lparam, SMTO_ABORTIFHUNG, 5000, &ignored);
}

TEST_F(MainWindow, ASettingsBroadcastOrANewTaskBarResetsTheThreadLocaleToTheUsersDefault) {
  const struct {
    const char* what;
    UINT message;
    LPARAM lparam;
  } cases[] = {
      {"WM_SETTINGCHANGE for the regional settings", WM_SETTINGCHANGE,
       reinterpret_cast<LPARAM>(L"intl")},
      {"WM_SETTINGCHANGE without a section", WM_SETTINGCHANGE, 0},
      {"TaskbarCreated", ::RegisterWindowMessageW(L"TaskbarCreated"), 0},
  };
  const LCID user = ::GetUserDefaultLCID();
  // U+7E41 tells the code pages apart: B7 B1 in 936, C1 63 in 950, "?" in 1252.
  const std::string user_bytes = rtl::WideToNarrow(u"\u7E41");
  for (const auto& c : cases) {
    ASSERT_NE(::SetThreadLocale(OtherLocale()), 0);
    ASSERT_NE(rtl::WideToNarrow(u"\u7E41"), user_bytes) << "the locales share a code page";
    Broadcast(c.message, 0, c.lparam);
    driver().ProcessEvents();
    EXPECT_EQ(::GetThreadLocale(), user) << c.what;
    EXPECT_EQ(rtl::WideToNarrow(u"\u7E41"), user_bytes) << c.what;
  }
}

TEST_F(MainWindow, OtherBroadcastsLeaveTheThreadLocaleAlone) {
  ASSERT_NE(::SetThreadLocale(OtherLocale()), 0);
  Broadcast(WM_SYSCOLORCHANGE, 0, 0);
  Broadcast(WM_FONTCHANGE, 0, 0);
  driver().ProcessEvents();
  EXPECT_EQ(::GetThreadLocale(), OtherLocale());
  ::SetThreadLocale(::GetUserDefaultLCID());
}

}  // namespace
}  // namespace windows_test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/default_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes hand-made versions and locale entries to ChooseDefaultCodePage as arguments and compares
// the code page it picks with the one each row expects.
constexpr nls::DWORD kNt = rtl::VER_PLATFORM_WIN32_NT;
constexpr nls::DWORD kWin9x = 1;

struct Case {
  const char* what;
  rtl::OsVersion version;
  // Decimal text of which seven characters count: "0000936xyz" gives 936 because the letters start
  // at the eighth, while "12a" gives 0.
  std::u16string locale_entry;
  // CP_THREAD_ACP means the entry had no say: NT 6 gets it even with an empty one.
  nls::UINT expected;
};

TEST(ChooseDefaultCodePage, FollowsTheSystemVersionAndTheLocaleEntry) {
  const Case cases[] = {
      {"NT 5 resolves per conversion", {kNt, 5}, u"936", nls::CP_THREAD_ACP},
      {"NT 6 resolves per conversion", {kNt, 6}, u"", nls::CP_THREAD_ACP},
      {"NT 4 reads the locale", {kNt, 4}, u"950", 950},
      {"Windows 9x reads the locale", {kWin9x, 4}, u"1252", 1252},
      {"version 5 that is not NT reads the locale", {kWin9x, 5}, u"936", 936},
      {"an entry that is not a number gives 0", {kWin9x, 4}, u"12a", 0},
      {"an empty entry gives 0", {kWin9x, 4}, u"", 0},
      {"a sign is not a digit", {kWin9x, 4}, u"-936", 0},
      {"only the first seven characters count", {kWin9x, 4}, u"0000936xyz", 936},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rtl::ChooseDefaultCodePage(c.version, c.locale_entry), c.expected) << c.what;
  }
}

}  // namespace

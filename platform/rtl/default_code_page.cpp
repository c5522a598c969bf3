// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_code_page.h"

namespace rtl {

nls::UINT ChooseDefaultCodePage(OsVersion version, std::u16string_view locale_ansi_code_page) {
  if (version.platform_id == VER_PLATFORM_WIN32_NT && version.major_version > 4) {
    return nls::CP_THREAD_ACP;
  }
  // The locale entry holds at most seven characters.
  std::u16string_view digits = locale_ansi_code_page.substr(0, 7);
  if (digits.empty()) return 0;
  nls::UINT code_page = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return 0;
    code_page = code_page * 10 + static_cast<nls::UINT>(c - u'0');
  }
  return code_page;
}

}  // namespace rtl

// SPDX-License-Identifier: GPL-3.0-or-later
// Which ANSI code page stands for a POSIX locale's character set.
#pragma once

#include <string_view>

#include "nls/nls.h"

namespace nls::detail {

// GBK, GB2312, GB18030 and EUC-CN give 936; BIG5 and BIG5-HKSCS give 950;
// ISO-8859-1, ISO-8859-15 and CP1252 give 1252. Everything else, UTF-8 and the
// C locale's ASCII among them, gives 936, the code page our conversion reads.
// Case, '-' and '_' do not matter ("big5hkscs", "ISO_8859-1").
UINT CodePageForCodeset(std::string_view codeset);

}  // namespace nls::detail

// SPDX-License-Identifier: GPL-3.0-or-later
// The encodings that s2big5 reads and writes; nls.h names the code pages
// behind GBK and Big5.
#pragma once

namespace s2big5 {

enum class Encoding { kGbk, kBig5, kUtf8 };

}  // namespace s2big5

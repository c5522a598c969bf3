// SPDX-License-Identifier: GPL-3.0-or-later
// Our own reading rather than a library's: ill-formed input must read exactly
// as it does in the Windows functions.
#include <cstddef>

#include "nls/utf8.h"

namespace nls {

Utf8Sequence ReadUtf8Sequence(const unsigned char* p, const unsigned char* end) {
  constexpr char32_t kReplacement = 0xFFFD;
  const unsigned char lead = p[0];
  if (lead < 0x80) return {1, lead, true};
  std::size_t continuations = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    value = lead & 0x07u;
  } else {
    return {1, kReplacement, false};
  }
  for (std::size_t i = 1; i <= continuations; ++i) {
    if (end - p <= static_cast<std::ptrdiff_t>(i) || (p[i] & 0xC0u) != 0x80u) {
      return {i, kReplacement, false};
    }
    value = value << 6 | (p[i] & 0x3Fu);
    if (i != 1 || continuations == 1) continue;
    // The lead and the second byte tell an overlong form, a surrogate and a
    // value past U+10FFFF; the second byte then belongs to the ill-formed part.
    const bool refused = continuations == 2 ? value < 0x20 || (value >= 0x360 && value <= 0x37F)
                                            : value < 0x10 || value >= 0x110;
    if (refused) return {2, kReplacement, false};
  }
  return {continuations + 1, value, true};
}

}  // namespace nls

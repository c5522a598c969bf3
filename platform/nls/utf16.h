// SPDX-License-Identifier: GPL-3.0-or-later
// The surrogate ranges of UTF-16, for code that tells a pair's halves from
// characters of their own.
#pragma once

namespace nls {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace nls

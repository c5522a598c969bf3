// SPDX-License-Identifier: GPL-3.0-or-later
// The Traditional Chinese mapping of code page 936 bytes behind LCMapStringA.
#pragma once

#include <cstddef>

namespace nls::detail {

// Writes `length` bytes to `dest` (which must not overlap `src`): `src` with
// every character that the mapping changes replaced by its Traditional form.
// Only well-formed double-byte characters (lead 81..FE, trail 40..7E or
// 80..FE) take part; every other byte, broken ones included, is copied as it
// is, so the output has the source's length and the same character structure.
// Returns false with the last error set when a code page call fails; `dest`
// is then unspecified. May throw std::bad_alloc.
bool MapGbkToTraditional(const char* src, std::size_t length, char* dest);

// False while a test has withdrawn the mapping (nls::testing).
bool IsTraditionalMappingAvailable();

}  // namespace nls::detail

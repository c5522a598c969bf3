// SPDX-License-Identifier: GPL-3.0-or-later
// Output buffers filled beforehand with a sentinel, so that a test sees every
// slot a conversion wrote and every one it should have left: CC in every byte,
// as the recorded Windows runs (wine_dump.c) fill theirs.
#pragma once

#include <cstddef>
#include <vector>

namespace nls_test {

template <typename Unit>
inline constexpr Unit kSentinel = static_cast<Unit>(sizeof(Unit) == 1 ? 0xCCu : 0xCCCCu);
inline constexpr char16_t kUnitSentinel = kSentinel<char16_t>;
inline constexpr char kByteSentinel = kSentinel<char>;

// `size` slots, each the sentinel.
template <typename Unit>
std::vector<Unit> SentinelBuffer(std::size_t size) {
  return std::vector<Unit>(size, kSentinel<Unit>);
}

}  // namespace nls_test

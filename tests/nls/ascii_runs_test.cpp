// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-at-a-time ASCII helpers against a byte-by-byte reading, every
// variant the build has, into sentinel-filled buffers.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "nls/codepage/ascii_runs.h"
#include "sentinel_buffer.h"

namespace {

using nls_test::kUnitSentinel;

using Widen = void (*)(const unsigned char*, char16_t*);

std::vector<Widen> Widenings() {
  std::vector<Widen> widenings = {nls::detail::WidenEightPortable, nls::detail::WidenEight};
#if defined(__SSE2__)
  widenings.push_back(nls::detail::WidenEightSse2);
#endif
  return widenings;
}

TEST(AsciiRunsTest, WidensEveryByteValueAtEveryOffset) {
  std::array<unsigned char, 256 + 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  for (Widen widen : Widenings()) {
    for (std::size_t first = 0; first + 8 <= bytes.size(); ++first) {
      std::array<char16_t, 10> out;
      out.fill(kUnitSentinel);
      widen(bytes.data() + first, out.data() + 1);
      ASSERT_EQ(out[0], kUnitSentinel) << first;
      ASSERT_EQ(out[9], kUnitSentinel) << first;
      for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_EQ(out[1 + i], bytes[first + i]) << "from " << first << ", unit " << i;
      }
    }
  }
}

// A high byte at every position of runs up to twenty bytes long.
TEST(AsciiRunsTest, RunLengthStopsAtTheFirstHighByte) {
  for (std::size_t length = 0; length <= 20; ++length) {
    for (std::size_t high = 0; high <= length; ++high) {
      std::vector<unsigned char> bytes(length, 'a');
      if (high < length) bytes[high] = 0x80;
      ASSERT_EQ(nls::AsciiRunLength(bytes.data(), bytes.size()), high)
          << length << " bytes, high at " << high;
    }
  }
}

}  // namespace

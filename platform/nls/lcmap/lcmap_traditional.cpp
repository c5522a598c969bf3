// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/lcmap_traditional.h"

#include <atomic>
#include <cstring>

#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/pair_runs.h"
#include "nls/lcmap/traditional_pairs.h"
#include "nls/testing.h"

namespace nls::detail {
namespace {

// Process-wide, as a missing system service would be.
std::atomic<bool> mapping_available{true};

// The mapping's own output: each pair as the code page 936 pair of its form.
struct TraditionalGbk {
  static constexpr std::size_t kPairBytes = 2;
  static void Pair(const TraditionalPairs::Entry& entry, char* dest) {
    std::memcpy(dest, entry.traditional, 2);
  }
  static void Code(std::uint16_t code, char* dest) { GbkPairs::WriteCode(code, dest); }
  static bool Other(unsigned char byte, char* dest) {
    *dest = static_cast<char>(byte);
    return true;
  }
  static bool Stopped() { return false; }
};

}  // namespace

bool MapGbkToTraditional(const char* src, std::size_t length, char* dest) {
  const GbkPairs* pairs = nullptr;
  try {
    pairs = &GbkPairs::Get();
  } catch (const CodePageFailure&) {
    return false;
  }
  MapPairRuns(*pairs, TraditionalPairs::Get(*pairs), src, length, dest, TraditionalGbk{});
  return true;
}

bool IsTraditionalMappingAvailable() { return mapping_available.load(std::memory_order_acquire); }

}  // namespace nls::detail

void nls::testing::SetTraditionalMappingAvailable(bool available) {
  detail::mapping_available.store(available, std::memory_order_release);
}

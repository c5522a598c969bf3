// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/transcode/map_gbk_to_big5.h"

#include <cstdint>

#include "nls/codepage/code_page_availability.h"
#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/lcmap_traditional.h"
#include "nls/lcmap/pair_runs.h"
#include "nls/lcmap/traditional_pairs.h"

namespace nls {
namespace {

// Each mapped pair as its Big5 pair, for as long as every one is plain.
class PlainBig5 {
 public:
  explicit PlainBig5(GbkToBig5::PlainPairs big5) : big5_(big5) {}
  void Pair(const detail::TraditionalPairs::Entry& entry, char* dest) {
    Code(detail::GbkPairs::CodeOf(reinterpret_cast<const unsigned char*>(entry.traditional)), dest);
  }
  // Checked once a run or a piece of one is through, not at every pair.
  void Code(std::uint16_t code, char* dest) { not_plain_ |= big5_.Write(code, dest); }
  // A byte outside pairs is read otherwise by the one pass, or replaced.
  static bool Other(unsigned char, char*) { return false; }
  bool Stopped() const { return not_plain_ != 0; }

 private:
  GbkToBig5::PlainPairs big5_;
  unsigned not_plain_ = 0;
};

}  // namespace

MappedToBig5 MapGbkToBig5(const char* gbk, std::size_t size, char* out, const GbkToBig5& one_pass) {
  const MappedToBig5 none{0, size};
  if (!one_pass.WritesAsciiAsItself() || !detail::IsTraditionalMappingAvailable() ||
      detail::AnyCodePageWithdrawn()) {
    return none;
  }
  const detail::GbkPairs* pairs = nullptr;
  try {
    pairs = &detail::GbkPairs::Get();
  } catch (const detail::CodePageFailure&) {
    return none;
  }
  const detail::TraditionalPairs& traditional = detail::TraditionalPairs::Get(*pairs);
  const std::size_t plain =
      detail::MapPairRuns(*pairs, traditional, gbk, size, out, PlainBig5(one_pass.plain_pairs()));
  const auto* const text = reinterpret_cast<const unsigned char*>(gbk);
  const unsigned char* const at = text + plain;
  if (plain == size || at == text + size - 1 || traditional.At(at) == nullptr) return {plain, size};
  return {plain,
          static_cast<std::size_t>(detail::EndOfPairRun(traditional, at, text + size - 1) - text)};
}

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
// The Traditional mapping of code page 936 text written straight in another
// encoding, in the one pass that maps it, for the runs of text where every
// character comes out as one that the encoding writes as itself, in as many
// bytes for every pair: what the mapping followed by a conversion of the
// mapped text would write, without the mapped text between them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nls/codepage/code_page_availability.h"
#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/lcmap_traditional.h"
#include "nls/lcmap/pair_runs.h"
#include "nls/lcmap/traditional_pairs.h"

namespace nls {

struct MappedPlainly {
  // out[0, written) holds the conversion of gbk[0, plain): ASCII, which the
  // conversion writes as itself, and pairs, each of whose characters comes out
  // of the mapping as one that it writes as itself, replacing nothing.
  // `plain` is the size when the whole text is so.
  std::size_t plain;
  std::size_t written;
  // Where the text may go on in this pass: gbk[plain, resume) is a run of
  // pairs that the mapping maps on its own, and the mapping and the
  // conversion say what they write and replace for it. `resume` is the size
  // where what stopped the pass was a byte outside pairs, or the mapping or a
  // code page that cannot be used at the moment (then `plain` is 0): the two
  // steps take the rest.
  std::size_t resume;
};

// `PlainPairs` says what the conversion writes for a mapped pair:
//   kPairBytes: the bytes it writes for a pair that it writes plainly;
//   unsigned Write(std::uint16_t code, char* out): writes kPairBytes bytes for
//     the pair lead << 8 | trail (lead 81..FE, trail not NUL), and returns 0
//     when they are all that it writes for it and it replaces nothing.
// `out` has room for kPairBytes bytes for every two of `size`, and one for
// each byte besides. May throw std::bad_alloc.
template <typename PlainPairs>
MappedPlainly MapGbkPlainly(const char* gbk, std::size_t size, char* out, PlainPairs plain_pairs);

namespace detail {

// Each mapped pair as the conversion writes it, for as long as every one is plain.
template <typename PlainPairs>
class PlainOutput {
 public:
  static constexpr std::size_t kPairBytes = PlainPairs::kPairBytes;
  explicit PlainOutput(PlainPairs pairs) : pairs_(pairs) {}
  void Pair(const TraditionalPairs::Entry& entry, char* dest) {
    Code(GbkPairs::CodeOf(reinterpret_cast<const unsigned char*>(entry.traditional)), dest);
  }
  // Checked once a run or a piece of one is through, not at every pair.
  void Code(std::uint16_t code, char* dest) { not_plain_ |= pairs_.Write(code, dest); }
  // A byte outside pairs is read otherwise by the conversion, or replaced.
  static bool Other(unsigned char, char*) { return false; }
  bool Stopped() const { return not_plain_ != 0; }

 private:
  PlainPairs pairs_;
  unsigned not_plain_ = 0;
};

}  // namespace detail

template <typename PlainPairs>
MappedPlainly MapGbkPlainly(const char* gbk, std::size_t size, char* out, PlainPairs plain_pairs) {
  const MappedPlainly none{0, 0, size};
  if (!detail::IsTraditionalMappingAvailable() || detail::AnyCodePageWithdrawn()) return none;
  const detail::GbkPairs* pairs = nullptr;
  try {
    pairs = &detail::GbkPairs::Get();
  } catch (const detail::CodePageFailure&) {
    return none;
  }
  const detail::TraditionalPairs& traditional = detail::TraditionalPairs::Get(*pairs);
  const detail::MappedRuns mapped = detail::MapPairRuns(
      *pairs, traditional, gbk, size, out, detail::PlainOutput<PlainPairs>(plain_pairs));
  const auto* const text = reinterpret_cast<const unsigned char*>(gbk);
  const unsigned char* const at = text + mapped.read;
  const unsigned char* const last = text + size - 1;
  if (mapped.read == size || at == last || traditional.At(at) == nullptr) {
    return {mapped.read, mapped.written, size};
  }
  return {mapped.read, mapped.written,
          static_cast<std::size_t>(detail::EndOfPairRun(traditional, at, last) - text)};
}

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pairs of a double-byte text start, found 64 bytes at a time with
// no branch on the bytes, for code pages whose lead bytes are 81..FE: the
// loops over long texts then need no byte-by-byte walk to stay in step.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nls::detail {

inline std::uint64_t LoadLittle64(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  if constexpr (std::endian::native == std::endian::big) block = __builtin_bswap64(block);
  return block;
}

// Bit k for byte k of p[0..64) that is 81..FE with a byte other than NUL
// after it, that is, that starts a pair unless it is itself a trail. Reads
// 65 bytes.
inline std::uint64_t PairCandidatesPortable(const unsigned char* p) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  // The high bit of every byte of `x` that is not zero.
  const auto non_zero = [](std::uint64_t x) { return (((x & kLow7) + kLow7) | x) & kHigh; };
  std::uint64_t candidates = 0;
  for (unsigned block = 0; block < 8; ++block) {
    const std::uint64_t bytes = LoadLittle64(p + 8 * block);
    // High bit set, and neither 80 nor FF.
    const std::uint64_t lead = bytes & non_zero(bytes ^ kHigh) & non_zero(~bytes);
    const std::uint64_t starts = lead & non_zero(LoadLittle64(p + 8 * block + 1));
    // One bit of each byte to the low byte, byte k to bit k.
    const auto bits = ((starts >> 7) * 0x0102040810204080u) >> 56;
    candidates |= bits << (8 * block);
  }
  return candidates;
}

#if defined(__SSE2__)
// The same, sixteen bytes to an instruction.
inline std::uint64_t PairCandidatesSse2(const unsigned char* p) {
  // As signed bytes, 81..FE are -127..-2.
  const __m128i below_lead = _mm_set1_epi8(-128);
  const __m128i above_lead = _mm_set1_epi8(-1);
  const __m128i zero = _mm_setzero_si128();
  std::uint64_t candidates = 0;
  for (unsigned block = 0; block < 4; ++block) {
    const auto* at = p + 16 * block;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i lead =
        _mm_and_si128(_mm_cmpgt_epi8(bytes, below_lead), _mm_cmplt_epi8(bytes, above_lead));
    const __m128i starts = _mm_andnot_si128(_mm_cmpeq_epi8(next, zero), lead);
    const auto bits = static_cast<std::uint64_t>(_mm_movemask_epi8(starts));
    candidates |= bits << (16 * block);
  }
  return candidates;
}
#endif

inline std::uint64_t PairCandidates(const unsigned char* p) {
#if defined(__SSE2__)
  return PairCandidatesSse2(p);
#else
  return PairCandidatesPortable(p);
#endif
}

// The bytes of the 64 that are trails, from the candidates and `carry`, which
// says whether byte 0 is the trail of a pair begun before them; `carry` is
// then set to whether the byte after them is. In a run of candidates every
// other one, from the run's first, starts a pair and takes the next byte, so
// runs that begin on odd bits are told from those that begin on even bits
// by adding each odd run's first bit to the run: the sum carries through to
// the end of the run and flips the parity of what follows.
inline std::uint64_t TrailBytes(std::uint64_t candidates, unsigned& carry) {
  constexpr std::uint64_t kEvenBits = 0x5555555555555555u;
  const std::uint64_t carried = carry;
  // A trail starts no pair.
  const std::uint64_t leads = candidates & ~carried;
  const std::uint64_t after_lead = leads << 1 | carried;
  const std::uint64_t odd_run_starts = leads & ~kEvenBits & ~after_lead;
  const std::uint64_t sum = odd_run_starts + leads;
  carry = sum < leads ? 1u : 0u;
  return (kEvenBits ^ sum << 1) & after_lead;
}

}  // namespace nls::detail

// Runs of ASCII text, found and widened or narrowed eight at a time: in most text
// that reaches a code page conversion they are the larger part.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nls::detail {

// The length of the ASCII run at the start of in[0..n).
inline std::size_t AsciiRunLength(const unsigned char* in, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t block;
    std::memcpy(&block, in + i, sizeof block);
    const std::uint64_t high = block & 0x8080808080808080u;
    // The first byte with its high bit set, counted from the block's first
    // byte, without a loop over the bytes before it (whose end is mispredicted).
    if (high != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(high)
                                                                 : std::countl_zero(high);
      return i + static_cast<std::size_t>(bit) / 8;
    }
  }
  while (i < n && in[i] < 0x80) ++i;
  return i;
}

// Eight bytes at `in` to eight units at `out`, each byte's value as the unit.
inline void WidenEightPortable(const unsigned char* in, char16_t* out) {
  for (std::size_t i = 0; i < 8; ++i) out[i] = in[i];
}

#if defined(__SSE2__)
// The same in two instructions; GCC does not vectorise the loop where it is
// inlined into the reading loop.
inline void WidenEightSse2(const unsigned char* in, char16_t* out) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
}
#endif

inline void WidenEight(const unsigned char* in, char16_t* out) {
#if defined(__SSE2__)
  WidenEightSse2(in, out);
#else
  WidenEightPortable(in, out);
#endif
}

// Eight units at `in` are all below 0x80.
inline bool AsciiUnits(const char16_t* in) {
  std::uint64_t low;
  std::uint64_t high;
  std::memcpy(&low, in, sizeof low);
  std::memcpy(&high, in + 4, sizeof high);
  return ((low | high) & 0xFF80FF80FF80FF80u) == 0;
}

// Eight units below 0x80 at `in` to eight bytes at `out`, each unit's value
// as the byte.
inline void NarrowEightPortable(const char16_t* in, char* out) {
  for (std::size_t i = 0; i < 8; ++i) out[i] = static_cast<char>(in[i]);
}

#if defined(__SSE2__)
// The same in three instructions; units below 0x80 pass the saturation as
// they are.
inline void NarrowEightSse2(const char16_t* in, char* out) {
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
}
#endif

inline void NarrowEight(const char16_t* in, char* out) {
#if defined(__SSE2__)
  NarrowEightSse2(in, out);
#else
  NarrowEightPortable(in, out);
#endif
}

}  // namespace nls::detail

// Runs of ASCII text, found and widened eight bytes at a time: in most text
// that reaches a code page conversion they are the larger part.
#pragma once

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
    if ((block & 0x8080808080808080u) != 0) break;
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

}  // namespace nls::detail

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of ASCII text (nls/ascii_runs.h finds them) widened or narrowed eight
// at a time.
#pragma once

#include <cstddef>

#include "nls/ascii_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nls::detail {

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

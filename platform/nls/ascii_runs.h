// Runs of ASCII text, copied eight bytes or four units at a time: in most text
// that reaches a code page conversion they are the larger part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

inline std::size_t AsciiRunLength(const char16_t* in, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t block;
    std::memcpy(&block, in + i, sizeof block);
    if ((block & 0xFF80FF80FF80FF80u) != 0) break;
  }
  while (i < n && in[i] < 0x80) ++i;
  return i;
}

// Copies the ASCII run at the start of in[0..n) to out; returns its length.
inline std::size_t NarrowAsciiRun(const char16_t* in, char* out, std::size_t n) {
  const std::size_t run = AsciiRunLength(in, n);
  for (std::size_t i = 0; i < run; ++i) out[i] = static_cast<char>(in[i]);
  return run;
}

}  // namespace nls::detail

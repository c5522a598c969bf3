// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of ASCII text, found eight bytes or units at a time: in most text that
// reaches a conversion they are the larger part, and every code page this
// system uses reads and writes them as themselves.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nls {

// How many of the eight bytes at `p` are ASCII before the first that is not
// (8 when all are).
inline std::size_t AsciiPrefixOfEight(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  const std::uint64_t high = block & 0x8080808080808080u;
  if (high == 0) return 8;
  // Counted from the block's first byte without a loop over the bytes before
  // it, whose end is mispredicted.
  const int bit =
      std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
  return static_cast<std::size_t>(bit) / 8;
}

// Takes the ASCII at `p`, up to eight bytes, to `o`, and moves both past it;
// false, moving neither, where `p` is no ASCII byte. For loops that write one
// table entry per character: all eight bytes are written (the caller has room
// for eight), and what follows overwrites those that are not kept.
inline bool CopyAsciiOfEight(const unsigned char*& p, char*& o) {
  std::memcpy(o, p, 8);
  const std::size_t ascii = AsciiPrefixOfEight(p);
  p += ascii;
  o += ascii;
  return ascii != 0;
}

// The eight bytes at `p` are all ASCII.
inline bool AsciiEight(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return (block & 0x8080808080808080u) == 0;
}

// The length of the ASCII run at the start of in[0..n).
inline std::size_t AsciiRunLength(const unsigned char* in, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::size_t run = AsciiPrefixOfEight(in + i);
    if (run != 8) return i + run;
  }
  while (i < n && in[i] < 0x80) ++i;
  return i;
}

inline std::size_t AsciiRunLength(std::string_view text) {
  return AsciiRunLength(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Every byte of `text` is ASCII.
inline bool IsAscii(std::string_view text) { return AsciiRunLength(text) == text.size(); }

// The eight UTF-16 units at `in` are all below 0x80.
inline bool AsciiUnits(const char16_t* in) {
  std::uint64_t low;
  std::uint64_t high;
  std::memcpy(&low, in, sizeof low);
  std::memcpy(&high, in + 4, sizeof high);
  return ((low | high) & 0xFF80FF80FF80FF80u) == 0;
}

}  // namespace nls

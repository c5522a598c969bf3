// SPDX-License-Identifier: GPL-3.0-or-later
// Bit sets, and hashed bit filters of pairs of 16-bit keys: each pair added
// sets one bit, so a filter never turns away a pair it holds, and passes one it
// lacks at a rate that its size sets. Written here rather than taken from a
// library for one multiply, one shift and one load per question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nls::s2t {

inline std::uint64_t BitAt(const std::uint64_t* bits, std::size_t bit) {
  return bits[bit / 64] >> (bit % 64) & 1u;
}
inline void SetBit(std::vector<std::uint64_t>& bits, std::size_t bit) {
  bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

// 2^kBits bits.
template <unsigned kBits>
class PairFilter {
 public:
  // The filter in a plain pointer, for loops that write bytes: a byte store may
  // alias anything kept in memory, so a member would be read again and again.
  class View {
   public:
    explicit View(const std::uint64_t* bits) : bits_(bits) {}
    const std::uint64_t* bits() const { return bits_; }
    // Never false for a pair that was added.
    bool MayHold(std::uint16_t first, std::uint16_t second) const {
      return BitAt(bits_, BitOf(first, second)) != 0;
    }

   private:
    const std::uint64_t* bits_;
  };

  PairFilter() : bits_((std::size_t{1} << kBits) / 64) {}
  void Add(std::uint16_t first, std::uint16_t second) { SetBit(bits_, BitOf(first, second)); }
  bool MayHold(std::uint16_t first, std::uint16_t second) const {
    return view().MayHold(first, second);
  }
  View view() const { return View(bits_.data()); }

  static std::size_t BitOf(std::uint16_t first, std::uint16_t second) {
    const std::uint32_t key = static_cast<std::uint32_t>(first) << 16 | second;
    return (key * 0x85EBCA77u) >> (32 - kBits);
  }

 private:
  std::vector<std::uint64_t> bits_;
};

}  // namespace nls::s2t

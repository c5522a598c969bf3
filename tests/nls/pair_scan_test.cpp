// SPDX-License-Identifier: GPL-3.0-or-later
// The 64-byte pair scan against a byte-by-byte walk: which bytes would start a
// pair, and which of them are trails once the pairs are taken in order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "nls/codepage/code_page_pair_scan.h"

namespace {

// Bit k set when byte k is taken as a trail, walking from byte `carry`; `carry`
// is then set to whether byte 64 is.
std::uint64_t WalkTrails(std::uint64_t candidates, unsigned& carry) {
  std::uint64_t trails = carry;
  unsigned at = carry;
  while (at < 64) {
    if ((candidates >> at & 1u) == 0) {
      ++at;
      continue;
    }
    if (at + 1 < 64) trails |= std::uint64_t{1} << (at + 1);
    at += 2;
  }
  carry = at - 64;
  return trails;
}

void ExpectTrailsAsWalked(std::uint64_t candidates) {
  for (unsigned carry_in : {0u, 1u}) {
    unsigned scanned_carry = carry_in, walked_carry = carry_in;
    const std::uint64_t scanned = nls::detail::TrailBytes(candidates, scanned_carry);
    const std::uint64_t walked = WalkTrails(candidates, walked_carry);
    ASSERT_EQ(scanned, walked) << std::hex << "candidates " << candidates << ", carry in "
                               << carry_in;
    ASSERT_EQ(scanned_carry, walked_carry)
        << std::hex << "candidates " << candidates << ", carry in " << carry_in;
  }
}

TEST(PairScanTest, TrailsOfEdgeWordsAsWalked) {
  constexpr std::array<std::uint64_t, 12> kWords = {0,
                                                    ~std::uint64_t{0},
                                                    0x5555555555555555u,
                                                    0xAAAAAAAAAAAAAAAAu,
                                                    std::uint64_t{1} << 63,
                                                    std::uint64_t{3} << 62,
                                                    std::uint64_t{7} << 61,
                                                    1,
                                                    3,
                                                    0x8000000000000001u,
                                                    0x7FFFFFFFFFFFFFFEu,
                                                    0x00FF00FF00FF00FFu};
  for (std::uint64_t word : kWords) ExpectTrailsAsWalked(word);
}

// Runs of every length at every position, then random words sparse and dense.
TEST(PairScanTest, TrailsOfRunsAndRandomWordsAsWalked) {
  for (unsigned start = 0; start < 64; ++start) {
    for (unsigned length = 1; start + length <= 64; ++length) {
      const std::uint64_t run =
          length == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << length) - 1) << start;
      ExpectTrailsAsWalked(run);
    }
  }
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t word = random();
    ExpectTrailsAsWalked(word);
    ExpectTrailsAsWalked(word & random());
    ExpectTrailsAsWalked(word | random());
  }
}

// Bytes at the edges of the lead range, NUL and ASCII, as trails and leads.
std::array<unsigned char, 65> RandomBytes(std::mt19937& random) {
  static constexpr std::array<unsigned char, 10> kBytes = {0x00, 0x01, 0x40, 0x7F, 0x80,
                                                           0x81, 0xA1, 0xFE, 0xFF, 0xB0};
  std::array<unsigned char, 65> bytes{};
  for (unsigned char& byte : bytes) {
    const std::size_t pick = random() % (kBytes.size() + 2);
    byte = pick < kBytes.size() ? kBytes[pick] : static_cast<unsigned char>(random());
  }
  return bytes;
}

std::uint64_t CandidatesByDefinition(const std::array<unsigned char, 65>& bytes) {
  std::uint64_t candidates = 0;
  for (unsigned k = 0; k < 64; ++k) {
    if (bytes[k] >= 0x81 && bytes[k] <= 0xFE && bytes[k + 1] != 0) {
      candidates |= std::uint64_t{1} << k;
    }
  }
  return candidates;
}

TEST(PairScanTest, CandidatesAsDefined) {
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::array<unsigned char, 65> bytes = RandomBytes(random);
    const std::uint64_t expected = CandidatesByDefinition(bytes);
    ASSERT_EQ(nls::detail::PairCandidatesPortable(bytes.data()), expected) << i;
#if defined(__SSE2__)
    ASSERT_EQ(nls::detail::PairCandidatesSse2(bytes.data()), expected) << i;
#endif
    ASSERT_EQ(nls::detail::PairCandidates(bytes.data()), expected) << i;
  }
}

}  // namespace

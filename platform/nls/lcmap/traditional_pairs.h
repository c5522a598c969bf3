// SPDX-License-Identifier: GPL-3.0-or-later
// The Traditional mapping's tables turned into code page 936 pairs: a
// character outside every phrase takes one lookup from its bytes to its
// Traditional bytes, and one filter tells from the bytes of two pairs whether
// a phrase that decides otherwise may begin with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/s2t/pair_filter.h"

namespace nls::detail {

class TraditionalPairs {
  // By the bytes of two pairs (lead << 8 | trail each); 2^19 bits (64 KiB).
  using Filter = s2t::PairFilter<19>;

 public:
  struct Entry {
    char16_t unit;        // 0: not a well-formed pair
    char traditional[2];  // lead byte first
  };

  // Built on first use from code page 936 and the mapping (thread-safe).
  static const TraditionalPairs& Get(const GbkPairs& pairs);

  // The entry of the two bytes at `p`, or null when they are no well-formed pair.
  const Entry* At(const unsigned char* p) const {
    return Lookup(entries_.data(), GbkPairs::CodeOf(p));
  }

  // A view in plain pointers, for loops that write bytes: a byte store may
  // alias anything kept in memory, so members would be read again and again.
  class View {
   public:
    // The entry of the code lead << 8 | trail, or null as above.
    const Entry* AtCode(std::uint16_t code) const { return Lookup(entries_, code); }
    // Whether a deciding phrase may begin with the pairs `previous` and `code`
    // (lead << 8 | trail each). Never false when one does.
    bool MayStartDeciding(std::uint16_t previous, std::uint16_t code) const {
      return filter_.MayHold(previous, code);
    }

   private:
    friend class TraditionalPairs;
    View(const Entry* entries, Filter::View filter) : entries_(entries), filter_(filter) {}
    const Entry* entries_;
    Filter::View filter_;
  };
  View view() const { return View(entries_.data(), filter_.view()); }

 private:
  static constexpr unsigned kFirstCode = 0x8100;  // no lead byte is lower

  explicit TraditionalPairs(const GbkPairs& pairs);
  static const Entry* Lookup(const Entry* entries, std::uint16_t code) {
    if (code < kFirstCode) return nullptr;
    const Entry* const entry = entries + (code - kFirstCode);
    return entry->unit != 0 ? entry : nullptr;
  }

  std::vector<Entry> entries_;  // by (lead << 8 | trail) - kFirstCode, lead bytes 81..FF
  Filter filter_;
};

}  // namespace nls::detail

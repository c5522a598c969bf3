// SPDX-License-Identifier: GPL-3.0-or-later
#include "gbk_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "nls/ascii_runs.h"

namespace s2big5 {

// Eight ASCII bytes (nls::AsciiEight): every one reads as itself, none is a lead.

InvalidBytes FindInvalidGbk(std::string_view text, const CodePageFacts& facts) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  InvalidBytes invalid;
  const auto note = [&](const unsigned char* at, std::size_t bytes) {
    if (invalid.count == 0) invalid.first = static_cast<std::size_t>(at - begin);
    invalid.count += bytes;
    ++invalid.parts;
  };
  const unsigned char* p = begin;
  while (p < end) {
    if (end - p >= 8 && nls::AsciiEight(p)) {
      p += 8;
    } else if (facts.IsLead(*p)) {
      if (end - p == 1 || !TakesAsTrail(p[0], p[1], facts)) {
        note(p, 1);
        ++p;
        continue;
      }
      if (!facts.PairIsValid(p[0], p[1])) note(p, 2);
      p += 2;
    } else {
      if (!facts.SingleIsValid(*p)) note(p, 1);
      ++p;
    }
  }
  return invalid;
}

namespace {

constexpr std::uint64_t kHigh = 0x8080808080808080u;

// The top bit of each of the eight bytes (the first in the lowest bits) that
// lies in 81..FE. Each byte's low seven bits are 01..7E: adding 1 leaves its
// top bit clear, and taking 1 from it, over a borrow bit, leaves that bit;
// neither passes into the next byte.
std::uint64_t LeadRangeBits(std::uint64_t block) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t low = block & ~kHigh;
  return block & ~(low + kOnes) & ((low | kHigh) - kOnes) & kHigh;
}

bool InLeadRange(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

std::uint64_t LoadLittle8(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  if constexpr (std::endian::native == std::endian::big) block = __builtin_bswap64(block);
  return block;
}

// Where the leads are 81..FE: within a run of such bytes every lead takes the
// next as its trail, and a run begins a character (the byte before it, no
// lead, ends one). So a lead stands alone only at the end of a run, an even
// number of bytes from its start, before an ASCII byte it forms no pair with:
// only where a byte of the range meets an ASCII byte is the run looked at.
template <typename Note>
void FindLoneLeadsInHighRange(const unsigned char* begin, const unsigned char* end,
                              const CodePageFacts& facts, Note note) {
  const auto look = [&](const unsigned char* at) {
    const unsigned char* start = at;
    while (start != begin && InLeadRange(start[-1])) --start;
    if ((at - start) % 2 == 0 && !facts.PairIsValid(at[0], at[1])) note(at);
  };
  // The last byte outside the range before `p` is known as the blocks pass,
  // so that a run is not walked back a byte at a time.
  const auto last_outside = [](const unsigned char* block, std::uint64_t top_bits) {
    return block + (63 - std::countl_zero(top_bits)) / 8;
  };
  const unsigned char* run_start = begin;
  const unsigned char* p = begin;
  for (; end - p >= 9; p += 8) {
    const std::uint64_t in_range = LeadRangeBits(LoadLittle8(p));
    const std::uint64_t outside = ~in_range & kHigh;
    // A byte of the range before an ASCII byte: the next eight bytes' top bits clear.
    std::uint64_t meets = in_range & ~LoadLittle8(p + 1) & kHigh;
    for (; meets != 0; meets &= meets - 1) {
      const int bit = std::countr_zero(meets);
      const std::uint64_t before = outside & ((std::uint64_t{1} << bit) - 1);
      const unsigned char* start = before != 0 ? last_outside(p, before) + 1 : run_start;
      const unsigned char* at = p + bit / 8;
      if ((at - start) % 2 == 0 && !facts.PairIsValid(at[0], at[1])) note(at);
    }
    if (outside != 0) run_start = last_outside(p, outside) + 1;
  }
  for (; end - p >= 2; ++p) {
    if (InLeadRange(p[0]) && p[1] < 0x80) look(p);
  }
}

}  // namespace

InvalidBytes ReplaceLoneLeads(std::string_view text, std::string& out, const CodePageFacts& facts) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  InvalidBytes lone;
  const auto note = [&](const unsigned char* p) {
    const auto at = static_cast<std::size_t>(p - begin);
    if (lone.count == 0) {
      lone.first = at;
      out.assign(text);
    }
    ++lone.count;
    ++lone.parts;
    out[at] = '?';
  };
  if (facts.LeadsAreHighRange()) {
    FindLoneLeadsInHighRange(begin, end, facts, note);
    return lone;
  }
  for (const unsigned char* p = begin; p < end;) {
    if (end - p >= 8 && nls::AsciiEight(p)) {
      p += 8;
    } else if (!facts.IsLead(*p) || end - p == 1) {
      ++p;
    } else if (TakesAsTrail(p[0], p[1], facts)) {
      p += 2;
    } else {
      note(p);
      ++p;
    }
  }
  return lone;
}

std::size_t CountGbkCharacters(std::string_view text, const CodePageFacts& facts) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  std::size_t characters = 0;
  while (p < end) {
    if (end - p >= 8 && nls::AsciiEight(p)) {
      p += 8;
      characters += 8;
      continue;
    }
    p += facts.IsLead(*p) && end - p > 1 && TakesAsTrail(p[0], p[1], facts) ? 2 : 1;
    ++characters;
  }
  return characters;
}

std::size_t GbkOffsetOfCharacter(std::string_view text, std::size_t index,
                                 const CodePageFacts& facts) {
  std::size_t i = 0;
  const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t characters = 0; i < text.size() && characters < index; ++characters) {
    const bool pair =
        facts.IsLead(p[i]) && i + 1 < text.size() && TakesAsTrail(p[i], p[i + 1], facts);
    i += pair ? 2u : 1u;
  }
  return i < text.size() ? i : text.size();
}

CutPoints GbkCutPoints(std::string_view text, const CodePageFacts& facts) {
  CutPoints cut;
  const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= 8 && nls::AsciiEight(p + i)) {
      i += 8;
      cut.after_ascii = cut.after_character = i;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!facts.IsLead(byte)) {
      ++i;
      cut.after_character = i;
      if (byte < 0x80) cut.after_ascii = i;
    } else if (i + 1 < text.size()) {
      i += TakesAsTrail(byte, p[i + 1], facts) ? 2u : 1u;
      cut.after_character = i;
    } else {
      break;
    }
  }
  return cut;
}

}  // namespace s2big5

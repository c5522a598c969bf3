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

// How many of the eight bytes at `p`, from the first, lie in 81..FE, rounded
// down to pairs: where a character begins at `p` and the leads are those
// bytes, that many bytes are pairs, each lead with a trail it takes.
std::size_t HighPairsPrefix(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  // Each byte's low seven bits are 01..7E: adding 1 leaves its top bit clear,
  // and taking 1 from it, over a borrow bit, leaves that bit; neither passes
  // into the next byte.
  const std::uint64_t low = block & ~kHigh;
  const std::uint64_t in_range = block & ~(low + kOnes) & ((low | kHigh) - kOnes) & kHigh;
  const std::uint64_t outside = ~in_range & kHigh;
  const int bits = outside == 0                                 ? 64
                   : std::endian::native == std::endian::little ? std::countr_zero(outside)
                                                                : std::countl_zero(outside);
  return static_cast<std::size_t>(bits / 16 * 2);
}

}  // namespace

InvalidBytes ReplaceLoneLeads(std::string_view text, std::string& out, const CodePageFacts& facts) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const bool high_leads = facts.LeadsAreHighRange();
  InvalidBytes lone;
  for (const unsigned char* p = begin; p < end;) {
    if (end - p >= 8) {
      // ASCII up to the next byte that is not, at once: in prose the runs
      // between characters are short.
      const std::size_t ascii = nls::AsciiPrefixOfEight(p);
      const std::size_t pairs = ascii == 0 && high_leads ? HighPairsPrefix(p) : 0;
      if (ascii + pairs != 0) {
        p += ascii + pairs;
        continue;
      }
    }
    if (!facts.IsLead(*p) || end - p == 1) {
      ++p;
    } else if (TakesAsTrail(p[0], p[1], facts)) {
      p += 2;
    } else {
      const auto at = static_cast<std::size_t>(p - begin);
      if (lone.count == 0) {
        lone.first = at;
        out.assign(text);
      }
      ++lone.count;
      ++lone.parts;
      out[at] = '?';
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

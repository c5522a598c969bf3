// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/transcode/gbk_to_big5.h"

#include <bit>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "nls/ascii_runs.h"
#include "nls/codepage/code_page_availability.h"
#include "nls/fail.h"
#include "nls/nls.h"
#include "nls/utf16.h"

namespace nls {
namespace {

constexpr UINT kGbk = 936;
constexpr UINT kBig5 = 950;
// What both code pages read a sequence they lack as.
constexpr char16_t kDefaultUnit = u'?';

std::uint64_t Load8(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return block;
}

// The lead bytes of a code page: a lead and 'A' read as one unit. False when
// the code page cannot be read.
bool FindLeadBytes(UINT code_page, std::uint8_t (&lead)[256]) {
  for (unsigned byte = 1; byte < 256; ++byte) {
    const char pair[2] = {static_cast<char>(byte), 'A'};
    char16_t units[2];
    const int read = MultiByteToWideChar(code_page, 0, pair, 2, units, 2);
    if (read == 0) return false;
    lead[byte] = read == 1 ? 1 : 0;
  }
  return true;
}

// Lead bytes 81..FE, as code page 936 has them, tested without a table.
bool IsHighLead(unsigned byte) { return byte - 0x81u < 0x7Eu; }

// Where a pair's entry lies: after the 256 of single bytes, a row for each
// lead byte.
unsigned PairIndex(unsigned code) { return code - (0x81u << 8) + 256u; }

// Eight bytes as a number, the first in the lowest bits.
std::uint64_t LoadLittle8(const unsigned char* p) {
  std::uint64_t block = Load8(p);
  if constexpr (std::endian::native == std::endian::big) block = __builtin_bswap64(block);
  return block;
}

// Whether eight bytes (first in the lowest bits) are four pairs: a lead byte
// 81..FE and a trail byte that is no NUL, four times. In 16-bit lanes, without
// a branch: a lead is at least 81 when taking 81 from it, over a borrow bit,
// leaves that bit; it is at most FE when adding 1 does not carry past 8 bits.
bool AreFourPairs(std::uint64_t block) {
  constexpr std::uint64_t kLow = 0x00FF00FF00FF00FFu;
  constexpr std::uint64_t kBorrow = 0x8000800080008000u;
  constexpr std::uint64_t kOnes = 0x0001000100010001u;
  const std::uint64_t leads = block & kLow;
  const std::uint64_t trails = block >> 8 & kLow;
  const bool at_least_81 = (((leads | kBorrow) - 0x81 * kOnes) & kBorrow) == kBorrow;
  const bool at_most_fe = ((leads + kOnes) & (kOnes << 8)) == 0;
  const bool trails_not_nul = (((trails | kBorrow) - kOnes) & kBorrow) == kBorrow;
  return at_least_81 && at_most_fe && trails_not_nul;
}

}  // namespace

const GbkToBig5* GbkToBig5::Get() {
  static BuiltAtFirstUse<GbkToBig5> table;
  return table.Get();
}

// Asks the code pages about every character: what each byte and each pair
// reads as, what Big5 writes for that, and whether it reads back alike. Any
// sign that they do not convert character by character (a lead byte that does
// not take every byte but NUL as its trail, a character that reads as more
// than one unit) leaves the table unusable.
bool GbkToBig5::Build() {
  std::uint8_t big5_lead[256] = {};
  if (!FindLeadBytes(kGbk, lead_) || !FindLeadBytes(kBig5, big5_lead)) return false;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if ((lead_[byte] != 0) != IsHighLead(byte)) return true;
  }

  // Every byte alone, then every lead with every byte but NUL after it.
  std::vector<char16_t> units(256);
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char single = static_cast<char>(byte);
    char16_t read[2];
    const int count = MultiByteToWideChar(kGbk, 0, &single, 1, read, 2);
    if (count == 0) return false;
    if (count != 1) return true;
    units[byte] = read[0];
  }
  std::vector<char> pairs;
  std::vector<std::uint16_t> codes;
  pairs.reserve(2 * 0x7E * 255);
  codes.reserve(0x7E * 255);
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (lead_[lead] == 0) continue;
    // A lead before NUL reads on its own.
    const char before_nul[2] = {static_cast<char>(lead), '\0'};
    char16_t read[2];
    const int count = MultiByteToWideChar(kGbk, 0, before_nul, 2, read, 2);
    if (count == 0) return false;
    if (count != 2 || read[0] != units[lead] || read[1] != 0) return true;
    for (unsigned trail = 1; trail < 256; ++trail) {
      pairs.push_back(static_cast<char>(lead));
      pairs.push_back(static_cast<char>(trail));
      codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
    }
  }
  units.resize(256 + codes.size());
  if (!codes.empty()) {
    const int count = MultiByteToWideChar(kGbk, 0, pairs.data(), static_cast<int>(pairs.size()),
                                          units.data() + 256, static_cast<int>(codes.size()));
    if (count == 0) return false;
    if (static_cast<std::size_t>(count) != codes.size()) return true;
  }
  for (const char16_t unit : units) {
    if (IsSurrogate(unit)) return true;
  }

  // Big5 for all of them in one call, cut into characters as Big5 reads them,
  // and read back: a unit that does not come back was a best fit or the
  // default character.
  // No unit writes more than two bytes in a double-byte code page: with room
  // for two each, the call needs no sizing pass before it.
  const int units_count = static_cast<int>(units.size());
  std::vector<char> big5(2 * units.size());
  const int big5_size = WideCharToMultiByte(kBig5, 0, units.data(), units_count, big5.data(),
                                            static_cast<int>(big5.size()), nullptr, nullptr);
  if (big5_size == 0) return false;
  big5.resize(static_cast<std::size_t>(big5_size));
  std::vector<char16_t> back(units.size());
  const int back_count =
      MultiByteToWideChar(kBig5, 0, big5.data(), big5_size, back.data(), units_count);
  if (back_count == 0) return false;
  if (back_count != units_count) return true;

  std::size_t at = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (at == big5.size()) return true;
    const bool two = big5_lead[static_cast<unsigned char>(big5[at])] != 0 && at + 1 < big5.size();
    const bool is_pair = i >= 256;
    const auto byte = static_cast<unsigned>(is_pair ? 0 : i);
    Entry& entry = entries_[is_pair ? PairIndex(codes[i - 256]) : byte];
    entry.bytes[0] = big5[at];
    entry.bytes[1] = two ? big5[at + 1] : '\0';
    entry.size = two ? 2 : 1;
    at += entry.size;
    const bool invalid = is_pair ? units[i] == kDefaultUnit
                                 : lead_[byte] != 0 || (units[i] == kDefaultUnit && byte != '?');
    entry.replaced = invalid ? kInvalid : back[i] != units[i] ? kLost : std::uint8_t{0};
  }
  if (at != big5.size()) return true;

  ascii_is_identity_ = true;
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    const Entry& entry = entries_[byte];
    ascii_is_identity_ = ascii_is_identity_ && lead_[byte] == 0 && entry.size == 1 &&
                         static_cast<unsigned char>(entry.bytes[0]) == byte && entry.replaced == 0;
  }
  usable_ = true;
  return true;
}

bool GbkToBig5::Convert(const char* gbk, std::size_t size, char* out, std::size_t& written,
                        GbkToBig5Replaced& replaced) const {
  // Where a test has withdrawn a code page, the two calls would fail.
  if (detail::AnyCodePageWithdrawn()) {
    for (const UINT code_page : {kGbk, kBig5}) {
      if (detail::IsCodePageWithdrawn(code_page)) return detail::Fail(ERROR_INVALID_PARAMETER);
      if (detail::IsCodePageOutOfMemory(code_page)) return detail::Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
  }
  const auto* const begin = reinterpret_cast<const unsigned char*>(gbk);
  const unsigned char* p = begin;
  const unsigned char* const end = p + size;
  char* o = out;
  // Locals, not members, in the loop: the byte stores may alias anything in
  // memory, so what lives there would be read and written again and again.
  const std::uint8_t* const lead = lead_;
  const Entry* const entries = entries_;
  const bool ascii_is_identity = ascii_is_identity_;
  GbkToBig5Replaced found;
  for (;;) {
    const std::ptrdiff_t left = end - p;
    if (left <= 0) break;
    // ASCII eight bytes at a time.
    if (ascii_is_identity && left >= 8 && CopyAsciiOfEight(p, o)) continue;
    // Four pairs in a step where four follow, read in one load: each step's
    // start waits on the bytes of the one before, and fewer loads from the
    // text meet fewer stores to the output at the same offset in a page.
    if (left >= 8) {
      const std::uint64_t block = LoadLittle8(p);
      if (AreFourPairs(block)) {
        unsigned any = 0;
        for (unsigned k = 0; k < 4; ++k) {
          const auto lead_byte = static_cast<unsigned>(block >> (16 * k)) & 0xFFu;
          const auto trail_byte = static_cast<unsigned>(block >> (16 * k + 8)) & 0xFFu;
          const Entry entry = entries[PairIndex(lead_byte << 8 | trail_byte)];
          std::memcpy(o, entry.bytes, 2);
          o += entry.size;
          any |= entry.replaced;
        }
        // Rare in text that the mapping has made Traditional: off the loop.
        if (any != 0) [[unlikely]] {
          for (unsigned k = 0; k < 4; ++k) {
            const unsigned char* const at = p + 2 * k;
            Note(entries[PairIndex(static_cast<unsigned>(at[0] << 8 | at[1]))], at - begin, 1,
                 found);
          }
        }
        p += 8;
        continue;
      }
    }
    const unsigned next = left > 1 ? p[1] : 0u;
    const unsigned pair = lead[*p] & (next != 0 ? 1u : 0u);
    const Entry entry = entries[pair != 0 ? PairIndex(*p << 8 | next) : *p];
    // Both bytes, always: the room (two bytes for every byte read) holds them.
    std::memcpy(o, entry.bytes, 2);
    o += entry.size;
    if (entry.replaced != 0) [[unlikely]]
      Note(entry, p - begin, pair, found);
    p += 1 + pair;
  }
  written = static_cast<std::size_t>(o - out);
  // Positions only where a replacement needs one.
  if (found.lost != 0) found.first_lost_character = CharactersBefore(begin, found.first_lost);
  replaced = found;
  return true;
}

void GbkToBig5::Note(const Entry& entry, std::ptrdiff_t offset, unsigned pair,
                     GbkToBig5Replaced& found) {
  if (entry.replaced == kInvalid) {
    if (found.invalid_parts++ == 0) found.first_invalid = static_cast<std::size_t>(offset);
    found.invalid_bytes += 1 + pair;
  } else if (entry.replaced == kLost && found.lost++ == 0) {
    found.first_lost = static_cast<std::size_t>(offset);
  }
}

std::size_t GbkToBig5::CharactersBefore(const unsigned char* text, std::size_t offset) const {
  std::size_t characters = 0;
  // Every character before `offset` ends before it: a lead there has its trail.
  for (std::size_t i = 0; i < offset; ++characters) {
    i += lead_[text[i]] != 0 && text[i + 1] != 0 ? 2 : 1;
  }
  return characters;
}

}  // namespace nls

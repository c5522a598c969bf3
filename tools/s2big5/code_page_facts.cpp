// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page_facts.h"

#include <climits>
#include <new>

#include "nls/nls.h"

namespace s2big5 {
namespace {

using nls::kBig5CodePage;
using nls::kGbkCodePage;

constexpr char16_t kDefaultUnit = u'?';  // what both code pages read a sequence they lack as
constexpr unsigned kUnits = 65536;

// A call of the code page layer that failed: for want of memory, or because
// the code page is not there.
[[noreturn]] void FailedCall() {
  if (nls::GetLastError() == nls::ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
  throw CodePageUnavailable();
}

// The units that `bytes` read as in code page 936; 0 when it cannot be read.
int Decode(const unsigned char* bytes, int length, char16_t* units) {
  return nls::MultiByteToWideChar(kGbkCodePage, 0, reinterpret_cast<const char*>(bytes), length,
                                  units, 2);
}

bool IsLeadIn(nls::UINT code_page, unsigned char byte) {
  const char pair[2] = {static_cast<char>(byte), '\x41'};
  char16_t units[2];
  const int read = nls::MultiByteToWideChar(code_page, 0, pair, 2, units, 2);
  if (read == 0) FailedCall();
  return read == 1;
}

// One call for many characters: a call per character would cost far more
// than the work. Where the text read in one call does not fall into the
// characters as asked, the facts are read a character at a time instead.
std::vector<char16_t> ReadAll(nls::UINT code_page, const std::vector<char>& bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
  std::vector<char16_t> units(bytes.size());
  const int size = static_cast<int>(bytes.size());
  const int read = nls::MultiByteToWideChar(code_page, 0, bytes.data(), size, units.data(), size);
  if (read == 0) FailedCall();
  units.resize(static_cast<std::size_t>(read));
  return units;
}

std::vector<char> WriteAll(nls::UINT code_page, nls::DWORD flags,
                           const std::vector<char16_t>& units) {
  const int count = static_cast<int>(units.size());
  const int size =
      nls::WideCharToMultiByte(code_page, flags, units.data(), count, nullptr, 0, nullptr, nullptr);
  if (size == 0) FailedCall();
  std::vector<char> bytes(static_cast<std::size_t>(size));
  if (nls::WideCharToMultiByte(code_page, flags, units.data(), count, bytes.data(), size, nullptr,
                               nullptr) == 0) {
    FailedCall();
  }
  return bytes;
}

std::vector<char16_t> EveryUnit() {
  std::vector<char16_t> units(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) units[unit] = static_cast<char16_t>(unit);
  return units;
}

bool Holds(nls::UINT code_page, char16_t unit) {
  char bytes[2];
  nls::BOOL used_default = 0;
  const int written = nls::WideCharToMultiByte(code_page, nls::WC_NO_BEST_FIT_CHARS, &unit, 1,
                                               bytes, 2, nullptr, &used_default);
  if (written == 0) FailedCall();
  return used_default == 0;
}

// With WC_NO_BEST_FIT_CHARS a unit is written as itself, which reads back as
// it, or else as the default character, which reads as '?' (and '?' is held).
std::bitset<kUnits> HoldsEvery(nls::UINT code_page, const std::vector<char16_t>& every) {
  std::bitset<kUnits> holds;
  const std::vector<char16_t> back =
      ReadAll(code_page, WriteAll(code_page, nls::WC_NO_BEST_FIT_CHARS, every));
  const bool aligned = back.size() == kUnits;
  for (unsigned unit = 0; unit < kUnits; ++unit) {
    const auto u = static_cast<char16_t>(unit);
    holds[unit] = aligned ? back[unit] == u : Holds(code_page, u);
  }
  return holds;
}

std::uint16_t Big5BytesOf(char16_t unit) {
  unsigned char bytes[2];
  const int written = nls::WideCharToMultiByte(kBig5CodePage, 0, &unit, 1,
                                               reinterpret_cast<char*>(bytes), 2, nullptr, nullptr);
  if (written == 0) FailedCall();
  return static_cast<std::uint16_t>(written == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

// Calls visit(code, count, unit) for each pair (lead << 8 | trail) that
// `wanted` picks, with what it reads as: `count` units (one, or two where the
// lead does not take the byte after it), the first `unit`. The pairs of a
// lead byte are read in one call, one after the other: each character is at
// most two bytes and reads as at least one unit, so where they read as one
// unit for each pair, every character is a pair, read as it reads alone.
// Otherwise they are read again with a NUL after each (a lead before NUL
// reads on its own), and where that text does not fall into the pairs, one
// call each.
template <typename Wanted, typename Visit>
void ReadPairs(const std::bitset<256>& lead, Wanted wanted, Visit visit) {
  constexpr std::size_t kTrails = 255;
  char bytes[3 * kTrails];
  std::uint16_t codes[kTrails];
  char16_t units[3 * kTrails];
  for (unsigned first = 0; first < 256; ++first) {
    if (!lead[first]) continue;
    std::size_t count = 0;
    for (unsigned trail = 1; trail < 256; ++trail) {
      const auto code = static_cast<std::uint16_t>(first << 8 | trail);
      if (!wanted(code)) continue;
      bytes[3 * count] = static_cast<char>(first);
      bytes[3 * count + 1] = static_cast<char>(trail);
      bytes[3 * count + 2] = '\0';
      codes[count++] = code;
    }
    if (count == 0) continue;
    char plain[2 * kTrails];
    for (std::size_t i = 0; i < count; ++i) {
      plain[2 * i] = static_cast<char>(first);
      plain[2 * i + 1] = static_cast<char>(codes[i] & 0xFF);
    }
    const int plain_read = nls::MultiByteToWideChar(
        kGbkCodePage, 0, plain, static_cast<int>(2 * count), units, static_cast<int>(3 * kTrails));
    if (plain_read == 0) FailedCall();
    if (static_cast<std::size_t>(plain_read) == count) {
      for (std::size_t i = 0; i < count; ++i) visit(codes[i], 1, units[i]);
      continue;
    }
    const int size = static_cast<int>(3 * count);
    const int read = nls::MultiByteToWideChar(kGbkCodePage, 0, bytes, size, units, size);
    if (read == 0) FailedCall();
    std::size_t at = 0, i = 0;
    for (; i < count; ++i) {
      std::size_t end = at;
      while (end < static_cast<std::size_t>(read) && units[end] != u'\0') ++end;
      if (end == static_cast<std::size_t>(read) || end == at || end - at > 2) break;
      visit(codes[i], end - at, units[at]);
      at = end + 1;
    }
    if (i == count && at == static_cast<std::size_t>(read)) continue;
    for (i = 0; i < count; ++i) {
      char16_t alone[2];
      const int units_read =
          Decode(reinterpret_cast<const unsigned char*>(bytes + 3 * i), 2, alone);
      if (units_read == 0) FailedCall();
      visit(codes[i], static_cast<std::size_t>(units_read), alone[0]);
    }
  }
}

}  // namespace

const CodePageFacts& CodePageFacts::Get() {
  // Not a plain static: a construction that throws is tried again on the next call.
  static std::unique_ptr<const CodePageFacts> facts;
  if (facts == nullptr) facts.reset(new CodePageFacts());
  return *facts;
}

CodePageFacts::CodePageFacts() : big5_lead_(256) {
  char16_t units[2];
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto single = static_cast<unsigned char>(byte);
    lead_[byte] = byte != 0 && IsLeadIn(kGbkCodePage, single);
    big5_lead_[byte] = byte != 0 && IsLeadIn(kBig5CodePage, single);
    if (Decode(&single, 1, units) == 0) FailedCall();
    valid_single_[byte] = !lead_[byte] && (units[0] != kDefaultUnit || byte == kDefaultUnit);
  }
  leads_are_high_range_ = true;
  for (unsigned byte = 0; byte < 256; ++byte) {
    leads_are_high_range_ = leads_are_high_range_ && lead_[byte] == (byte >= 0x81 && byte <= 0xFE);
  }
  ReadPairs(
      lead_, [](std::uint16_t) { return true; },
      [this](std::uint16_t code, std::size_t count, char16_t unit) {
        valid_pair_[code] = count == 1 && unit != kDefaultUnit;
      });
}

const CodePageFacts::WritingFacts& CodePageFacts::BuildWriting() const {
  std::lock_guard lock(building_);
  if (const WritingFacts* const built = writing_.load(std::memory_order_relaxed)) return *built;
  auto facts = std::make_unique<WritingFacts>();
  facts->big5_stand_in.assign(kUnits, 0);
  facts->pair_stand_in.assign(kUnits, kInvalid);
  facts->single_stand_in.assign(256, kInvalid);
  const std::vector<char16_t> every = EveryUnit();
  facts->gbk_holds = HoldsEvery(kGbkCodePage, every);
  facts->big5_holds = HoldsEvery(kBig5CodePage, every);

  // Big5 for every unit in one call, cut into characters as Big5 reads them.
  const std::vector<char> big5 = WriteAll(kBig5CodePage, 0, every);
  std::vector<std::uint16_t> written(kUnits);
  std::size_t at = 0, unit = 0;
  for (; unit < kUnits && at < big5.size(); ++unit) {
    const auto first = static_cast<unsigned char>(big5[at]);
    const bool two = IsBig5Lead(first) && at + 1 < big5.size();
    written[unit] = static_cast<std::uint16_t>(
        two ? first << 8 | static_cast<unsigned char>(big5[at + 1]) : first);
    at += two ? 2 : 1;
  }
  const bool aligned = unit == kUnits && at == big5.size();
  for (unsigned u = 0; u < kUnits; ++u) {
    if (facts->big5_holds[u]) continue;
    facts->big5_stand_in[u] = aligned ? written[u] : Big5BytesOf(static_cast<char16_t>(u));
  }

  char16_t units[2];
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (!valid_single_[byte]) continue;
    const auto single = static_cast<unsigned char>(byte);
    if (Decode(&single, 1, units) == 0) FailedCall();
    facts->single_stand_in[byte] = facts->big5_stand_in[units[0]];
  }
  std::vector<std::uint16_t>& stand_in = facts->pair_stand_in;
  const std::vector<std::uint16_t>& big5_stand_in = facts->big5_stand_in;
  // A valid pair reads as one unit.
  ReadPairs(
      lead_, [this](std::uint16_t code) { return valid_pair_[code]; },
      [&](std::uint16_t code, std::size_t, char16_t pair_unit) {
        stand_in[code] = big5_stand_in[pair_unit];
      });

  writing_owned_ = std::move(facts);
  writing_.store(writing_owned_.get(), std::memory_order_release);
  return *writing_owned_;
}

}  // namespace s2big5

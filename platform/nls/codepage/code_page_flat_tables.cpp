// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/codepage/code_page_flat_tables.h"

#include <map>
#include <memory>
#include <mutex>

namespace nls::detail {
namespace {

constexpr unsigned kUnits = 0x10000;

struct FlatTables {
  std::once_flag encode_once;
  std::unique_ptr<EncodedUnit[]> encode;
  std::unique_ptr<std::uint8_t[]> second_byte;
  FlatEncoding encoding{};
  std::once_flag read_once;
  std::unique_ptr<char16_t[]> read;
};

// The tables derived so far, one entry per code page table; entries are never
// removed, so a pointer to one stays valid without the lock.
FlatTables& TablesFor(const CodePageTable& table) {
  static std::mutex mutex;
  static std::map<const CodePageTable*, std::unique_ptr<FlatTables>> derived;
  const std::lock_guard lock(mutex);
  std::unique_ptr<FlatTables>& entry = derived[&table];
  if (entry == nullptr) entry = std::make_unique<FlatTables>();
  return *entry;
}

std::unique_ptr<EncodedUnit[]> BuildEncodeTable(const CodePageTable& table) {
  // Every entry is written below, without a branch on its length, which the
  // processor would guess wrong wherever a page mixes one- and two-byte
  // characters.
  auto flat = std::make_unique_for_overwrite<EncodedUnit[]>(kUnits);
  bool nul_trail = false;
  for (unsigned unit = 0; unit < kUnits; ++unit) {
    const std::uint16_t bytes = table.Encode(static_cast<char16_t>(unit));
    const bool two = bytes > 0xFF;
    nul_trail |= two && (bytes & 0xFFu) == 0;
    flat[unit] = {static_cast<unsigned char>(two ? bytes >> 8 : bytes),
                  static_cast<unsigned char>(two ? bytes : 0)};
  }
  if (nul_trail) return nullptr;
  return flat;
}

bool AsciiAsIs(const EncodedUnit* flat) {
  for (unsigned unit = 0; unit < 0x80; ++unit) {
    if (flat[unit].first != unit || flat[unit].second != 0) return false;
  }
  return true;
}

std::unique_ptr<std::uint8_t[]> BuildSecondByteTable(const EncodedUnit* flat) {
  auto second = std::make_unique_for_overwrite<std::uint8_t[]>(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) second[unit] = flat[unit].second != 0 ? 1 : 0;
  return second;
}

std::unique_ptr<char16_t[]> BuildReadTable(const CodePageTable& table) {
  // Every entry is written below.
  auto flat = std::make_unique_for_overwrite<char16_t[]>(kUnits);
  // The table is the code page's rows turned on their side (a lead's pairs lie
  // 256 entries apart): filled in bands of trails, so that both the rows read
  // and the entries written stay in the first-level cache.
  constexpr unsigned kBand = 16;
  for (unsigned first_trail = 0; first_trail < 256; first_trail += kBand) {
    for (unsigned lead = 0; lead < 256; ++lead) {
      const auto byte = static_cast<unsigned char>(lead);
      const char16_t alone = table.single[byte];
      if (!table.IsLeadByte(byte)) {
        for (unsigned trail = first_trail; trail < first_trail + kBand; ++trail) {
          flat[lead | trail << 8] = alone;
        }
        continue;
      }
      const char16_t* const row = &table.double_rows[(table.lead_row[byte] - 1u) * 256u];
      for (unsigned trail = first_trail; trail < first_trail + kBand; ++trail) {
        flat[lead | trail << 8] = trail != 0 ? row[trail] : alone;
      }
    }
  }
  return flat;
}

}  // namespace

const FlatEncoding* FlatEncodeTable(const CodePageTable& table) {
  FlatTables& tables = TablesFor(table);
  std::call_once(tables.encode_once, [&] {
    tables.encode = BuildEncodeTable(table);
    if (tables.encode == nullptr) return;
    tables.second_byte = BuildSecondByteTable(tables.encode.get());
    tables.encoding = {tables.encode.get(), AsciiAsIs(tables.encode.get()),
                       tables.second_byte.get()};
  });
  return tables.encode != nullptr ? &tables.encoding : nullptr;
}

const char16_t* FlatReadTable(const CodePageTable& table) {
  if (!table.IsDoubleByte()) return nullptr;
  FlatTables& tables = TablesFor(table);
  std::call_once(tables.read_once, [&] { tables.read = BuildReadTable(table); });
  return tables.read.get();
}

}  // namespace nls::detail

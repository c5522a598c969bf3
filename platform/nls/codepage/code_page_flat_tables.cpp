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
  auto flat = std::make_unique<EncodedUnit[]>(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) {
    const std::uint16_t bytes = table.Encode(static_cast<char16_t>(unit));
    if (bytes > 0xFF) {
      if ((bytes & 0xFFu) == 0) return nullptr;
      flat[unit] = {static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes)};
    } else {
      flat[unit] = {static_cast<unsigned char>(bytes), 0};
    }
  }
  return flat;
}

bool AsciiAsIs(const EncodedUnit* flat) {
  for (unsigned unit = 0; unit < 0x80; ++unit) {
    if (flat[unit].first != unit || flat[unit].second != 0) return false;
  }
  return true;
}

std::unique_ptr<std::uint8_t[]> BuildSecondByteTable(const EncodedUnit* flat) {
  auto second = std::make_unique<std::uint8_t[]>(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) second[unit] = flat[unit].second != 0 ? 1 : 0;
  return second;
}

std::unique_ptr<char16_t[]> BuildReadTable(const CodePageTable& table) {
  auto flat = std::make_unique<char16_t[]>(kUnits);
  for (unsigned index = 0; index < kUnits; ++index) {
    const auto lead = static_cast<unsigned char>(index & 0xFFu);
    const auto trail = static_cast<unsigned char>(index >> 8);
    flat[index] =
        trail != 0 && table.IsLeadByte(lead) ? table.DecodePair(lead, trail) : table.single[lead];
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "big5_to_utf8.h"

#include <cstring>
#include <memory>
#include <string>

#include "code_page_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "nls/utf16.h"

namespace s2big5 {
namespace {

using nls::IsSurrogate;

// The units that `bytes` read as in code page 950; -1 when it cannot be read.
int Read(const char* bytes, std::size_t size, char16_t* units, std::size_t room) {
  const int read = nls::MultiByteToWideChar(nls::kBig5CodePage, 0, bytes, static_cast<int>(size),
                                            units, static_cast<int>(room));
  return read == 0 ? -1 : read;
}

}  // namespace

const Big5ToUtf8* Big5ToUtf8::Get(bool build) {
  static nls::BuiltAtFirstUse<Big5ToUtf8> table;
  return table.Get(build);
}

// Asks code page 950 what every byte alone and every lead byte with every
// byte after it read as, and UTF-8 what it writes for those units. Any sign
// that the code page does not read character by character (a lead byte that
// does not take every byte but NUL as its trail, a byte or a pair that reads
// as more than one unit or as a surrogate), or ASCII not read as itself,
// leaves the table unusable.
bool Big5ToUtf8::Build() {
  char16_t read[4];
  std::u16string units;  // the singles, then the pairs row by row
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char pair[2] = {static_cast<char>(byte), 'A'};
    const int count = Read(pair, 2, read, 4);
    if (count < 0) return false;
    lead_[byte] = byte != 0 && count == 1 ? 1 : 0;
    // Alone, as where the text ends.
    const int alone = Read(pair, 1, read, 4);
    if (alone < 0) return false;
    if (alone != 1 || IsSurrogate(read[0])) return true;
    units.push_back(read[0]);
    if (byte < 0x80 && (lead_[byte] != 0 || read[0] != byte)) return true;
  }
  std::string pairs;
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (lead_[lead] == 0) continue;
    // A lead before NUL reads on its own.
    const char before_nul[2] = {static_cast<char>(lead), '\0'};
    const int count = Read(before_nul, 2, read, 4);
    if (count < 0) return false;
    if (count != 2 || read[0] != units[lead] || read[1] != 0) return true;
    // Each pair with a NUL after it, which no byte takes as its trail: a pair
    // read as more than one unit shows in the count.
    for (unsigned trail = 1; trail < 256; ++trail) {
      pairs.push_back(static_cast<char>(lead));
      pairs.push_back(static_cast<char>(trail));
      pairs.push_back('\0');
    }
  }
  const std::size_t pair_count = pairs.size() / 3;
  if (pair_count != 0) {
    std::u16string pair_units(2 * pair_count, u'\0');
    const int count = Read(pairs.data(), pairs.size(), pair_units.data(), pair_units.size());
    if (count < 0) return false;
    if (static_cast<std::size_t>(count) != pair_units.size()) return true;
    for (std::size_t i = 0; i < pair_count; ++i) {
      if (pair_units[2 * i + 1] != 0) return true;
      units.push_back(pair_units[2 * i]);
    }
  }
  // NUL, which only the byte 0 may read as, is written as itself; every other
  // unit by UTF-8.
  std::u16string spoken;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (IsSurrogate(units[i]) || (units[i] == 0 && i != 0)) return true;
    if (i != 0) spoken.push_back(units[i]);
  }
  std::vector<UnitBytes> written;
  const UnitsWritten result = WriteEachUnit(nls::CP_UTF8, spoken, written);
  if (result == UnitsWritten::kFailed) return false;
  if (result == UnitsWritten::kNotOneByOne) return true;
  singles_[0] = UnitBytes{{'\0', '\0', '\0'}, 1};
  for (unsigned byte = 1; byte < 256; ++byte) singles_[byte] = written[byte - 1];
  pairs_.assign(0x10000, UnitBytes{});
  for (std::size_t i = 0; i < pair_count; ++i) {
    const auto code = static_cast<unsigned char>(pairs[3 * i]) << 8 |
                      static_cast<unsigned char>(pairs[3 * i + 1]);
    pairs_[static_cast<std::size_t>(code)] = written[255 + i];
  }
  usable_ = true;
  return true;
}

std::size_t Big5ToUtf8::Convert(const char* big5, std::size_t size, std::size_t most, char* out,
                                std::size_t& written) const {
  // Fails where the calls that the table stands for would.
  if (!CodePageReads(nls::kBig5CodePage) || !CodePageWrites(nls::CP_UTF8)) return 0;
  const auto* const begin = reinterpret_cast<const unsigned char*>(big5);
  const unsigned char* p = begin;
  const unsigned char* const end = p + size;
  const unsigned char* const stop = size <= most ? end : p + most;
  char* o = out;
  // Locals, not members, in the loop: the byte stores may alias anything in
  // memory, so what lives there would be read and written again and again.
  const std::uint8_t* const lead = lead_;
  const UnitBytes* const singles = singles_;
  const UnitBytes* const pairs = pairs_.data();
  while (p < stop) {
    // ASCII eight bytes at a time.
    if (stop - p >= 8 && nls::CopyAsciiOfEight(p, o)) continue;
    // Pairs, as Chinese characters are, one after the other. All four bytes
    // of an entry are stored, always: the room holds them, and the next step
    // overwrites what is not kept.
    while (p < stop && end - p >= 2 && lead[*p] != 0 && p[1] != 0) {
      const UnitBytes entry = pairs[static_cast<unsigned>(*p) << 8 | p[1]];
      std::memcpy(o, &entry, sizeof entry);
      o += entry.size;
      p += 2;
    }
    if (p == stop || p == end) break;
    // A byte on its own: not a lead, or one before NUL or at the end.
    if (lead[*p] == 0 || end - p < 2 || p[1] == 0) {
      const UnitBytes entry = singles[*p];
      std::memcpy(o, &entry, sizeof entry);
      o += entry.size;
      ++p;
    }
  }
  written = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - begin);
}

}  // namespace s2big5

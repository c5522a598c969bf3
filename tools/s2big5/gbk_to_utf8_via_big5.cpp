// SPDX-License-Identifier: GPL-3.0-or-later
#include "gbk_to_utf8_via_big5.h"

#include <cstring>
#include <memory>

#include "big5_to_utf8.h"
#include "code_page_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "nls/transcode/gbk_to_big5.h"

namespace s2big5 {
namespace {

// The lead bytes of code page 936, as GbkToBig5 requires them to be.
bool IsLead(unsigned byte) { return byte - 0x81u < 0x7Eu; }

}  // namespace

const GbkToUtf8ViaBig5* GbkToUtf8ViaBig5::Get(bool build) {
  static nls::BuiltAtFirstUse<GbkToUtf8ViaBig5> table;
  return table.Get(build);
}

// Converts every byte alone and every lead byte with every byte but NUL after
// it by GbkToBig5, and its Big5 by Big5ToUtf8. Big5 that would not be read
// back as one character of its own (a lone lead byte, which would take the
// next character's first byte), or ASCII not kept as itself, leaves the table
// unusable.
bool GbkToUtf8ViaBig5::Build() {
  const nls::GbkToBig5* const to_big5 = nls::GbkToBig5::Get();
  const Big5ToUtf8* const to_utf8 = Big5ToUtf8::Get();
  if (to_big5 == nullptr || to_utf8 == nullptr) return false;
  const auto entry_of = [&](const char* gbk, std::size_t size, Entry& entry) {
    char big5[nls::GbkToBig5::CapacityFor(2)];
    std::size_t written = 0;
    nls::GbkToBig5Replaced replaced;
    if (!to_big5->Convert(gbk, size, big5, written, replaced)) return false;
    const auto first = static_cast<unsigned char>(big5[0]);
    const UnitBytes* utf8 = nullptr;
    if (written == 1 && !to_utf8->IsLead(first)) {
      utf8 = &to_utf8->Single(first);
    } else if (written == 2 && to_utf8->IsLead(first) && big5[1] != '\0') {
      utf8 = &to_utf8->Pair(first, static_cast<unsigned char>(big5[1]));
    }
    if (utf8 == nullptr || utf8->size == 0) return false;
    std::memcpy(entry.bytes, utf8->bytes, sizeof entry.bytes);
    entry.size_and_replaced =
        static_cast<std::uint8_t>(utf8->size | (replaced.invalid_bytes != 0 ? kInvalid : 0) |
                                  (replaced.lost != 0 ? kLost : 0));
    return true;
  };
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char single = static_cast<char>(byte);
    if (!entry_of(&single, 1, singles_[byte])) return true;
    const Entry& entry = singles_[byte];
    if (byte < 0x80 && (entry.size_and_replaced != 1 || entry.bytes[0] != single)) return true;
  }
  pairs_.assign(0x10000, Entry{});
  for (unsigned lead = 0x81; lead < 0xFF; ++lead) {
    for (unsigned trail = 1; trail < 256; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (!entry_of(pair, 2, pairs_[lead << 8 | trail])) return true;
    }
  }
  usable_ = true;
  return true;
}

std::size_t GbkToUtf8ViaBig5::Convert(std::string_view gbk, std::size_t at, std::size_t most,
                                      char* out, std::size_t& written,
                                      GbkToUtf8Replaced& replaced) const {
  // Fails where the calls that the table stands for would.
  if (!CodePageReads(nls::kGbkCodePage) || !CodePageReads(nls::kBig5CodePage) ||
      !CodePageWrites(nls::CP_UTF8)) {
    return 0;
  }
  const auto* const begin = reinterpret_cast<const unsigned char*>(gbk.data());
  const unsigned char* p = begin + at;
  const unsigned char* const end = begin + gbk.size();
  const unsigned char* const stop = gbk.size() - at <= most ? end : p + most;
  char* o = out;
  // Locals, not members, in the loop: the byte stores may alias anything in
  // memory, so what lives there would be read and written again and again.
  const Entry* const singles = singles_;
  const Entry* const pairs = pairs_.data();
  GbkToUtf8Replaced found = replaced;
  // All four bytes of an entry are stored, always: the room holds them, and
  // the next step overwrites what is not kept.
  const auto write = [&](const Entry& entry, const unsigned char* from) {
    std::memcpy(o, &entry, sizeof entry);
    o += entry.size_and_replaced & 3u;
    if ((entry.size_and_replaced & (kInvalid | kLost)) != 0) [[unlikely]] {
      if ((entry.size_and_replaced & kInvalid) != 0) found.invalid = true;
      if ((entry.size_and_replaced & kLost) != 0 && found.lost++ == 0) {
        found.first_lost = static_cast<std::size_t>(from - begin);
      }
    }
  };
  while (p < stop) {
    // ASCII eight bytes at a time.
    if (stop - p >= 8 && nls::CopyAsciiOfEight(p, o)) continue;
    // Pairs, as Chinese characters are, one after the other.
    while (p < stop && end - p >= 2 && IsLead(*p) && p[1] != 0) {
      write(pairs[static_cast<unsigned>(*p) << 8 | p[1]], p);
      p += 2;
    }
    if (p == stop || p == end) break;
    // A byte on its own: not a lead, or one before NUL or at the end.
    if (!IsLead(*p) || end - p < 2 || p[1] == 0) {
      write(singles[*p], p);
      ++p;
    }
  }
  written = static_cast<std::size_t>(o - out);
  replaced = found;
  return static_cast<std::size_t>(p - begin);
}

std::size_t GbkToUtf8ViaBig5::CharactersBefore(std::string_view gbk, std::size_t offset) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < offset; ++characters) {
    const bool pair =
        IsLead(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size() && gbk[i + 1] != '\0';
    i += pair ? 2 : 1;
  }
  return characters;
}

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_to_gbk.h"

#include <cstring>
#include <memory>

#include "code_page_facts.h"
#include "code_page_text.h"
#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "nls/utf16.h"
#include "nls/utf8.h"

namespace s2big5 {
namespace {

using nls::IsLowSurrogate;
using nls::IsSurrogate;

constexpr char16_t kReplacement = u'\uFFFD';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

const Utf8ToGbk* Utf8ToGbk::Get(bool build) {
  static nls::BuiltAtFirstUse<Utf8ToGbk> table;
  return table.Get(build);
}

// Asks code page 936 what it writes for every unit but NUL, and the code page
// facts which units it holds. A unit written as anything but one or two bytes
// of its own, or ASCII not written as itself, leaves the table unusable.
bool Utf8ToGbk::Build() {
  const CodePageFacts* facts = nullptr;
  try {
    facts = &CodePageFacts::Get();
  } catch (const CodePageUnavailable&) {
    return false;
  }
  std::u16string units;
  for (unsigned unit = 1; unit < 0x10000; ++unit) units.push_back(static_cast<char16_t>(unit));
  std::vector<UnitBytes> written;
  const UnitsWritten result = WriteEachUnit(nls::kGbkCodePage, units, written);
  if (result == UnitsWritten::kFailed) return false;
  if (result == UnitsWritten::kNotOneByOne) return true;
  entries_.assign(0x10000, Entry{{'\0', '\0'}, 1, 0});
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const UnitBytes& bytes = written[i];
    if (bytes.size > 2) return true;
    Entry& entry = entries_[unit];
    entry.bytes[0] = bytes.bytes[0];
    entry.bytes[1] = bytes.size == 2 ? bytes.bytes[1] : '\0';
    entry.size = bytes.size;
    // As the plain reading counts them: U+FFFD stands for invalid bytes, and
    // a pair of surrogates is one character, counted by its first unit.
    entry.lacking = !facts->GbkHolds(unit) && unit != kReplacement && !IsLowSurrogate(unit) ? 1 : 0;
    if (unit < 0x80 &&
        (entry.size != 1 || entry.bytes[0] != static_cast<char>(unit) || entry.lacking != 0)) {
      return true;
    }
  }
  usable_ = true;
  return true;
}

bool Utf8ToGbk::Convert(std::string_view utf8, char* out, std::size_t& written,
                        Utf8ToGbkFound& found) const {
  // Fails where the calls that the table stands for would.
  if (!CodePageReads(nls::CP_UTF8) || !CodePageWrites(nls::kGbkCodePage)) return false;
  const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* p = begin;
  const unsigned char* const end = p + utf8.size();
  char* o = out;
  // A local, not the member, in the loop: the byte stores may alias anything
  // in memory, so what lives there would be read again and again.
  const Entry* const entries = entries_.data();
  Utf8ToGbkFound so_far;
  const auto write = [&](const Entry& entry, const unsigned char* at) {
    std::memcpy(o, entry.bytes, 2);
    o += entry.size;
    if (entry.lacking != 0 && so_far.lacking++ == 0) [[unlikely]] {
      so_far.first_lacking = static_cast<std::size_t>(at - begin);
    }
  };
  while (p < end) {
    // ASCII eight bytes at a time.
    if (end - p >= 8 && nls::CopyAsciiOfEight(p, o)) continue;
    // Sequences of three bytes, as most Chinese characters are, one after the
    // other; one that is not well-formed (overlong, a surrogate) is left to
    // the code page layer's reading below.
    while (end - p >= 3 && (*p & 0xF0u) == 0xE0u) {
      const unsigned unit = (*p & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      if (!IsContinuation(p[1]) || !IsContinuation(p[2]) || unit < 0x800 || IsSurrogate(unit)) {
        break;
      }
      write(entries[unit], p);
      p += 3;
    }
    if (p == end) break;
    const unsigned lead = *p;
    if (lead < 0x80) {
      *o++ = static_cast<char>(lead);
      ++p;
    } else if (lead >= 0xC2 && lead < 0xE0 && end - p >= 2 && IsContinuation(p[1])) {
      write(entries[(lead & 0x1Fu) << 6 | (p[1] & 0x3Fu)], p);
      p += 2;
    } else {
      // Anything else read as nls::ReadUtf8Sequence reads it: an ill-formed part as U+FFFD,
      // a character above U+FFFF as its two surrogates.
      const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
      if (!sequence.well_formed) [[unlikely]] {
        if (so_far.invalid.count == 0) so_far.invalid.first = static_cast<std::size_t>(p - begin);
        so_far.invalid.count += sequence.length;
        ++so_far.invalid.parts;
        write(entries[kReplacement], p);
      } else if (sequence.value > 0xFFFF) {
        const char32_t above = sequence.value - 0x10000;
        write(entries[0xD800 + (above >> 10)], p);
        write(entries[0xDC00 + (above & 0x3FF)], p);
      } else {
        write(entries[sequence.value], p);
      }
      p += sequence.length;
    }
  }
  written = static_cast<std::size_t>(o - out);
  found = so_far;
  return true;
}

}  // namespace s2big5

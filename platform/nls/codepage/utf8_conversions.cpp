// SPDX-License-Identifier: GPL-3.0-or-later
// Our own UTF-8 code rather than a library's: the conversions must fail
// on ill-formed input, and on want of room, exactly as the Windows ones do.
#include "nls/codepage/utf8_conversions.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include "nls/ascii_runs.h"
#include "nls/codepage/ascii_runs.h"
#include "nls/fail.h"
#include "nls/utf16.h"
#include "nls/utf8.h"

namespace nls::detail {
namespace {

constexpr char16_t kReplacementUnit = 0xFFFD;

// A well-formed sequence of three bytes at `p` (most of Chinese text), read
// here without a call; 0 for anything else, which ReadUtf8Sequence reads.
char16_t ThreeByteCharacter(const unsigned char* p, const unsigned char* end) {
  if (end - p < 3 || (p[0] & 0xF0u) != 0xE0u || (p[1] & 0xC0u) != 0x80u ||
      (p[2] & 0xC0u) != 0x80u) {
    return 0;
  }
  const auto value =
      static_cast<char16_t>((p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu));
  return value >= 0x800 && (value < 0xD800 || value > 0xDFFF) ? value : 0;
}

int CountUnits(DWORD flags, const unsigned char* p, const unsigned char* end) {
  // No text reads as more units than it has bytes: the count fits an int.
  std::size_t units = 0;
  bool ill_formed = false;
  while (p < end) {
    const std::size_t run = AsciiRunLength(p, static_cast<std::size_t>(end - p));
    units += run;
    p += run;
    if (p == end) break;
    if (ThreeByteCharacter(p, end) != 0) {
      ++units;
      p += 3;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(p, end);
    units += sequence.Units();
    ill_formed |= !sequence.well_formed;
    p += sequence.length;
  }
  if (ill_formed && (flags & MB_ERR_INVALID_CHARS) != 0) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return static_cast<int>(units);
}

// A sequence's UTF-8 form: up to four bytes and how many.
struct Encoded {
  unsigned char bytes[4];
  std::size_t length;
};

Encoded EncodeValue(char32_t value) {
  if (value < 0x80) return {{static_cast<unsigned char>(value)}, 1};
  if (value < 0x800) {
    return {{static_cast<unsigned char>(0xC0 | value >> 6),
             static_cast<unsigned char>(0x80 | (value & 0x3F))},
            2};
  }
  if (value < 0x10000) {
    return {{static_cast<unsigned char>(0xE0 | value >> 12),
             static_cast<unsigned char>(0x80 | (value >> 6 & 0x3F)),
             static_cast<unsigned char>(0x80 | (value & 0x3F))},
            3};
  }
  return {{static_cast<unsigned char>(0xF0 | value >> 18),
           static_cast<unsigned char>(0x80 | (value >> 12 & 0x3F)),
           static_cast<unsigned char>(0x80 | (value >> 6 & 0x3F)),
           static_cast<unsigned char>(0x80 | (value & 0x3F))},
          4};
}

// The character at `p`, before `end`: a pair of surrogates is one, a
// surrogate without its partner reads as U+FFFD. Advances `p`.
char32_t NextValue(const char16_t*& p, const char16_t* end, bool& ill_formed) {
  const char16_t unit = *p++;
  if (IsHighSurrogate(unit) && p != end && IsLowSurrogate(*p)) {
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (*p++ - 0xDC00u);
  }
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
    ill_formed = true;
    return kReplacementUnit;
  }
  return unit;
}

}  // namespace

int Utf8ToWide(DWORD flags, const unsigned char* in, std::size_t length, char16_t* out,
               int capacity) {
  const unsigned char* p = in;
  const unsigned char* const end = in + length;
  if (capacity == 0) return CountUnits(flags, p, end);
  char16_t* o = out;
  char16_t* const out_end = out + capacity;
  bool ill_formed = false;
  while (p < end) {
    // What fitted stays written, as on Windows.
    if (o == out_end) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (*p < 0x80) {
      if (end - p >= 8 && out_end - o >= 8 && AsciiEight(p)) {
        WidenEight(p, o);
        p += 8;
        o += 8;
      } else {
        *o++ = *p++;
      }
      continue;
    }
    if (const char16_t character = ThreeByteCharacter(p, end)) {
      *o++ = character;
      p += 3;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(p, end);
    ill_formed |= !sequence.well_formed;
    p += sequence.length;
    if (sequence.value <= 0xFFFF) {
      *o++ = static_cast<char16_t>(sequence.value);
      continue;
    }
    const char32_t above = sequence.value - 0x10000;
    *o++ = static_cast<char16_t>(0xD800 + (above >> 10));
    if (o == out_end) return Fail(ERROR_INSUFFICIENT_BUFFER);
    *o++ = static_cast<char16_t>(0xDC00 + (above & 0x3FF));
  }
  if (ill_formed && (flags & MB_ERR_INVALID_CHARS) != 0) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return static_cast<int>(o - out);
}

int WideToUtf8(DWORD flags, const char16_t* in, int length, char* out, int capacity,
               BOOL* used_default) {
  std::size_t units = 0;
  if (length >= 0) {
    units = static_cast<std::size_t>(length);
  } else {
    while (in[units] != u'\0') ++units;
    ++units;
  }
  const char16_t* p = in;
  const char16_t* const end = in + units;
  bool ill_formed = false;
  // A surrogate without its partner counts as a default character used, but
  // only in a call that succeeds.
  if (used_default != nullptr) *used_default = 0;
  const auto finish = [&](std::size_t bytes) {
    if (ill_formed && (flags & WC_ERR_INVALID_CHARS) != 0) {
      return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    // A count that does not fit an int is refused, never wrapped.
    if (bytes > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_ARITHMETIC_OVERFLOW);
    if (used_default != nullptr) *used_default = ill_formed ? 1 : 0;
    return static_cast<int>(bytes);
  };
  if (capacity == 0) {
    std::size_t bytes = 0;
    while (p < end) {
      const char16_t unit = *p;
      if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
        bytes += 1u + (unit >= 0x80) + (unit >= 0x800);
        ++p;
        continue;
      }
      bytes += EncodeValue(NextValue(p, end, ill_formed)).length;
    }
    return finish(bytes);
  }
  char* o = out;
  char* const out_end = out + capacity;
  while (p < end) {
    if (end - p >= 8 && out_end - o >= 8 && AsciiUnits(p)) {
      NarrowEight(p, o);
      p += 8;
      o += 8;
      continue;
    }
    // Most of Chinese text: three bytes, written here without the general path.
    if (*p >= 0x800 && !IsHighSurrogate(*p) && !IsLowSurrogate(*p) && out_end - o >= 3) {
      const char16_t unit = *p++;
      o[0] = static_cast<char>(0xE0 | unit >> 12);
      o[1] = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      o[2] = static_cast<char>(0x80 | (unit & 0x3F));
      o += 3;
      continue;
    }
    const Encoded encoded = EncodeValue(NextValue(p, end, ill_formed));
    // A character is never split; what fitted stays written.
    if (static_cast<std::size_t>(out_end - o) < encoded.length) {
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(o, encoded.bytes, encoded.length);
    o += encoded.length;
  }
  return finish(static_cast<std::size_t>(o - out));
}

}  // namespace nls::detail

// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "nls/ascii_runs.h"
#include "nls/codepage/ascii_runs.h"
#include "nls/codepage/code_page_flat_tables.h"
#include "nls/codepage/code_page_pair_scan.h"
#include "nls/codepage/utf8_conversions.h"
#include "nls/fail.h"
#include "nls/nls.h"

namespace nls {
namespace {

using detail::CodePageTable;

// A lead byte takes the next byte as its trail unless the input ends there or
// the next byte is NUL; it then reads on its own.
bool StartsPair(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  return table.IsLeadByte(*p) && end - p > 1 && p[1] != 0;
}

// Lead bytes 81..FE, as the Chinese and Korean code pages have them: then the
// bytes that would start a pair are found 64 at a time (code_page_pair_scan.h).
bool LeadBytesAreHighRange(const CodePageTable& table) {
  if (table.lead_row[0x80] != 0 || table.lead_row[0xFF] != 0) return false;
  for (unsigned byte = 0x81; byte <= 0xFE; ++byte) {
    if (table.lead_row[byte] == 0) return false;
  }
  return true;
}

// The pair scan reads 65 bytes for 64.
constexpr std::ptrdiff_t kScanBytes = 64;
constexpr std::ptrdiff_t kScanReads = kScanBytes + 1;

// The two bytes at `p` as first | second << 8.
unsigned Load2(const unsigned char* p) {
  return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}

// Widens the ASCII byte at `p`, or eight of them when the next eight are ASCII,
// lie before `end` and fit before `out_end`; returns how many.
std::size_t WidenAscii(const unsigned char* p, const unsigned char* end, char16_t* out,
                       const char16_t* out_end) {
  if (end - p >= 8 && out_end - out >= 8 && AsciiEight(p)) {
    detail::WidenEight(p, out);
    return 8;
  }
  *out = *p;
  return 1;
}

// The bits set in `bits`. Without POPCNT in the target's baseline,
// std::popcount is a call into the compiler's runtime; this is a few
// arithmetic steps inline: sums of 2, 4, 8 bits, then of all bytes at once.
unsigned CountBits(std::uint64_t bits) {
#if defined(__POPCNT__)
  return static_cast<unsigned>(std::popcount(bits));
#else
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
#endif
}

int CountUnits(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  // Every byte of a single-byte code page reads as a unit.
  if (!table.IsDoubleByte()) return static_cast<int>(end - p);
  std::size_t units = 0;
  // 64 bytes at a time, without a branch on them: every byte that is no
  // trail starts a unit, and only a carry passes from one stretch to the next.
  if (end - p > kScanReads && LeadBytesAreHighRange(table)) {
    unsigned carry = 0;
    for (; end - p >= kScanReads; p += kScanBytes) {
      const std::uint64_t trails = detail::TrailBytes(detail::PairCandidates(p), carry);
      units += CountBits(~trails);
    }
    p += carry;
  }
  while (p < end) {
    p += StartsPair(table, p, end) ? 2 : 1;
    ++units;
  }
  return static_cast<int>(units);
}

// Double-byte text with lead bytes 81..FE and ASCII as itself, read as
// alternating runs in one loop (a branch on every change of kind would be
// mispredicted on mixed text): eight ASCII bytes widened at once, then pairs
// through the one-level table, two at a time where two follow.
// Invariant: every step begins with 8 + 16 bytes left and room for 8 + 2
// units, so no store passes the room; units stored past a run's end are
// overwritten by what follows, or the room runs out and the call fails.
// Returns where the output stopped; `at` advances alike.
char16_t* DecodeRuns(const char16_t* flat, const unsigned char*& at, const unsigned char* end,
                     char16_t* out, char16_t* const out_end) {
  // Held locally: the caller's pointer would be stored back at every step.
  const unsigned char* p = at;
  const auto has_room = [&] { return end - p >= 8 + 16 && out_end - out >= 8 + 2; };
  while (has_room()) {
    detail::WidenEight(p, out);
    const std::size_t run = AsciiPrefixOfEight(p);
    p += run;
    out += run;
    if (run == 8) continue;
    do {
      const bool pair = static_cast<unsigned>(p[0]) - 0x81u < 0x7Eu && p[1] != 0;
      if (pair && static_cast<unsigned>(p[2]) - 0x81u < 0x7Eu && p[3] != 0) {
        out[0] = flat[Load2(p)];
        out[1] = flat[Load2(p + 2)];
        out += 2;
        p += 4;
        continue;
      }
      *out++ = flat[pair ? Load2(p) : p[0]];
      p += pair ? 2 : 1;
    } while (*p >= 0x80 && has_room());
  }
  at = p;
  return out;
}

using detail::Fail;

int Convert(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
            char16_t* lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cchWideChar < 0 ||
      (cchWideChar != 0 && lpWideCharStr == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const bool utf8 = detail::IsUtf8ForConversion(CodePage);
  const CodePageTable* table = utf8 ? nullptr : detail::TableForConversion(CodePage);
  if (!utf8 && table == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD supported = utf8 ? MB_PRECOMPOSED | MB_ERR_INVALID_CHARS : MB_PRECOMPOSED;
  if ((dwFlags & ~supported) != 0) return Fail(ERROR_INVALID_FLAGS);

  // Any negative length means "up to and including the NUL", as on Windows.
  // No text reads as more units than it has bytes, so a length that fits an
  // int gives a count that fits one.
  const std::size_t length =
      cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
  if (length > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_ARITHMETIC_OVERFLOW);
  const auto* p = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
  if (utf8) return detail::Utf8ToWide(dwFlags, p, length, lpWideCharStr, cchWideChar);
  const unsigned char* const end = p + length;
  if (cchWideChar == 0) return CountUnits(*table, p, end);

  char16_t* out = lpWideCharStr;
  char16_t* const out_end = lpWideCharStr + cchWideChar;
  if (table->IsDoubleByte() && table->ascii_is_identity && end - p > 64 &&
      LeadBytesAreHighRange(*table)) {
    out = DecodeRuns(detail::FlatReadTable(*table), p, end, out, out_end);
  }
  while (p < end) {
    // What fitted stays written, as on Windows.
    if (out == out_end) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (table->ascii_is_identity && *p < 0x80) {
      const std::size_t copied = WidenAscii(p, end, out, out_end);
      p += copied;
      out += copied;
      continue;
    }
    if (StartsPair(*table, p, end)) {
      *out++ = table->DecodePair(p[0], p[1]);
      p += 2;
    } else {
      *out++ = table->single[*p++];
    }
  }
  return static_cast<int>(out - lpWideCharStr);
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar) {
  // The tables are derived on first use; an allocation that fails is
  // reported as Windows reports its own.
  try {
    return Convert(CodePage, dwFlags, lpMultiByteStr, cbMultiByte, lpWideCharStr, cchWideChar);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

}  // namespace nls

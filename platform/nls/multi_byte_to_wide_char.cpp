#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "nls/code_page_lookup.h"
#include "nls/nls.h"

namespace nls {
namespace {

using detail::CodePageTable;

// A lead byte takes the next byte as its trail unless the input ends there or
// the next byte is NUL; it then reads on its own.
bool StartsPair(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  return table.IsLeadByte(*p) && end - p > 1 && p[1] != 0;
}

// How a block of eight bytes of a double-byte text reads, from the bits that
// tell which positions would start a pair and whether the block's first byte
// is the trail of a pair begun before it: the units the block's bytes start,
// and whether its last pair takes the first byte of the next block.
struct BlockStep {
  std::uint8_t units;
  std::uint8_t carry;
};

constexpr std::array<BlockStep, 512> MakeBlockSteps() {
  std::array<BlockStep, 512> steps{};
  for (unsigned carry = 0; carry < 2; ++carry) {
    for (unsigned mask = 0; mask < 256; ++mask) {
      unsigned at = carry, units = 0;
      while (at < 8) {
        at += 1 + (mask >> at & 1u);
        ++units;
      }
      steps[carry << 8 | mask] = {static_cast<std::uint8_t>(units),
                                  static_cast<std::uint8_t>(at - 8)};
    }
  }
  return steps;
}

constexpr std::array<BlockStep, 512> kBlockSteps = MakeBlockSteps();

// Lead bytes 81..FE, as the Chinese and Korean code pages have them: then the
// bytes that would start a pair are found eight at a time with plain arithmetic.
bool LeadBytesAreHighRange(const CodePageTable& table) {
  if (table.lead_row[0x80] != 0 || table.lead_row[0xFF] != 0) return false;
  for (unsigned byte = 0x81; byte <= 0xFE; ++byte) {
    if (table.lead_row[byte] == 0) return false;
  }
  return true;
}

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kHigh = 0x8080808080808080u;

// The high bit of every byte of `x` that is not zero.
std::uint64_t NonZeroBytes(std::uint64_t x) { return (((x & kLow7) + kLow7) | x) & kHigh; }

std::uint64_t Load8(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return block;
}

// Eight bytes at `p` are all ASCII.
bool AsciiBlock(const unsigned char* p) { return (Load8(p) & kHigh) == 0; }

// Widens the ASCII byte at `p`, or eight of them when the next eight are ASCII,
// lie before `end` and fit before `out_end`; returns how many.
std::size_t WidenAscii(const unsigned char* p, const unsigned char* end, char16_t* out,
                       const char16_t* out_end) {
  if (end - p >= 8 && out_end - out >= 8 && AsciiBlock(p)) {
    for (int i = 0; i < 8; ++i) out[i] = p[i];
    return 8;
  }
  *out = *p;
  return 1;
}

// Of the eight positions at `p` (nine bytes readable), a bit for each that a
// lead byte 81..FE holds with a byte other than NUL after it.
unsigned PairStarts(const unsigned char* p) {
  const std::uint64_t block = Load8(p);
  const std::uint64_t lead = block & NonZeroBytes(block ^ kHigh) & NonZeroBytes(~block);
  const std::uint64_t starts = lead & NonZeroBytes(Load8(p + 1));
  // One bit of each byte to the low byte, byte k to bit k.
  return static_cast<unsigned>(((starts >> 7) * 0x0102040810204080u) >> 56);
}

int CountUnits(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  // Every byte of a single-byte code page reads as a unit.
  if (!table.IsDoubleByte()) return static_cast<int>(end - p);
  std::size_t units = 0;
  // Eight bytes at a time, without a branch on them: the block's pair starts
  // and the carry give its units from a table. Blocks lie at fixed offsets,
  // so only the carry passes from one to the next and their loads overlap.
  if (std::endian::native == std::endian::little && end - p > 64 && LeadBytesAreHighRange(table)) {
    unsigned carry = 0;
    for (; end - p > 8; p += 8) {
      const BlockStep step = kBlockSteps[carry << 8 | PairStarts(p)];
      units += step.units;
      carry = step.carry;
    }
    p += carry;
  }
  while (p < end) {
    p += StartsPair(table, p, end) ? 2 : 1;
    ++units;
  }
  return static_cast<int>(units);
}

// The bulk of a double-byte text, up to its last byte or the end of the
// room, whichever comes first: while a byte follows, a lead byte's pair needs
// no check of the input's end, and while room is left no check of the
// output's. The table's arrays are held locally so that the stores do not
// make the compiler reload them. Returns where the output stopped; `p`
// advances alike, and the caller reads on from there.
char16_t* DecodeDoubleByte(const CodePageTable& table, const unsigned char*& p,
                           const unsigned char* end, char16_t* out, char16_t* const out_end) {
  const char16_t* const single = table.single;
  const std::uint8_t* const lead_row = table.lead_row;
  const char16_t* const double_rows = table.double_rows;
  const bool ascii_is_identity = table.ascii_is_identity;
  const unsigned char* const last = end - 1;
  while (p < last && out < out_end) {
    const unsigned char byte = *p;
    if (ascii_is_identity && byte < 0x80) {
      const std::size_t copied = WidenAscii(p, last, out, out_end);
      p += copied;
      out += copied;
      continue;
    }
    const unsigned row = lead_row[byte];
    if (row != 0 && p[1] != 0) {
      *out++ = double_rows[(row - 1u) * 256u + p[1]];
      p += 2;
    } else {
      *out++ = single[byte];
      ++p;
    }
  }
  return out;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cchWideChar < 0 ||
      (cchWideChar != 0 && lpWideCharStr == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const CodePageTable* table = detail::TableForConversion(CodePage);
  if (table == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if ((dwFlags & ~MB_PRECOMPOSED) != 0) return Fail(ERROR_INVALID_FLAGS);

  // Any negative length means "up to and including the NUL", as on Windows.
  const std::size_t length =
      cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
  const auto* p = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
  const unsigned char* const end = p + length;
  if (cchWideChar == 0) return CountUnits(*table, p, end);

  char16_t* out = lpWideCharStr;
  char16_t* const out_end = lpWideCharStr + cchWideChar;
  if (table->IsDoubleByte()) out = DecodeDoubleByte(*table, p, end, out, out_end);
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

}  // namespace nls

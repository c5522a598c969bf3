#include <array>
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

// Eight bytes at `p` are all ASCII.
bool AsciiBlock(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return (block & 0x8080808080808080u) == 0;
}

// How eight positions of a double-byte text read, from the bits that tell
// which of them would start a pair: the units they make and the bytes they
// take (8, or 9 when the last is a lead byte that takes the next as trail).
struct BlockStep {
  std::uint8_t units;
  std::uint8_t bytes;
};

constexpr std::array<BlockStep, 256> MakeBlockSteps() {
  std::array<BlockStep, 256> steps{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned at = 0, units = 0;
    while (at < 8) {
      at += 1 + (mask >> at & 1u);
      ++units;
    }
    steps[mask] = {static_cast<std::uint8_t>(units), static_cast<std::uint8_t>(at)};
  }
  return steps;
}

constexpr std::array<BlockStep, 256> kBlockSteps = MakeBlockSteps();

int CountUnits(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  // Every byte of a single-byte code page reads as a unit.
  if (!table.IsDoubleByte()) return static_cast<int>(end - p);
  std::size_t units = 0;
  // Eight positions at a time, without a branch on the bytes: a table gives
  // where the pairs fall from the positions that would start one.
  while (end - p > 8) {
    if (table.ascii_is_identity && AsciiBlock(p)) {
      p += 8;
      units += 8;
      continue;
    }
    unsigned starts = 0;
    for (unsigned k = 0; k < 8; ++k) {
      starts |= static_cast<unsigned>(table.lead_row[p[k]] != 0 && p[k + 1] != 0) << k;
    }
    const BlockStep step = kBlockSteps[starts];
    units += step.units;
    p += step.bytes;
  }
  while (p < end) {
    p += StartsPair(table, p, end) ? 2 : 1;
    ++units;
  }
  return static_cast<int>(units);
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
  while (p < end) {
    // What fitted stays written, as on Windows.
    if (out == out_end) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (table->ascii_is_identity && *p < 0x80) {
      if (end - p >= 8 && out_end - out >= 8 && AsciiBlock(p)) {
        for (int i = 0; i < 8; ++i) out[i] = p[i];
        p += 8;
        out += 8;
      } else {
        *out++ = *p++;
      }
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

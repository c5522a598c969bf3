// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "nls/ascii_runs.h"
#include "nls/codepage/ascii_runs.h"
#include "nls/codepage/code_page_flat_tables.h"
#include "nls/codepage/utf8_conversions.h"
#include "nls/fail.h"
#include "nls/nls.h"

namespace nls {
namespace {

using detail::CodePageTable;

using detail::Fail;

// A count of bytes as the functions return it; one that does not fit an int
// is refused, never wrapped.
int ByteCount(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_ARITHMETIC_OVERFLOW);
  return static_cast<int>(bytes);
}

// A plain scan: a wider one would read past the terminator, outside the
// caller's buffer.
std::size_t WideLength(const char16_t* text) {
  std::size_t length = 0;
  while (text[length] != u'\0') ++length;
  return length;
}

char16_t ReadBack(const CodePageTable& table, std::uint16_t bytes) {
  if (bytes > 0xFF) {
    const auto lead = static_cast<unsigned char>(bytes >> 8);
    if (!table.IsLeadByte(lead)) return u'\0';
    return table.DecodePair(lead, static_cast<unsigned char>(bytes & 0xFF));
  }
  return table.single[bytes];
}

// Maps one unit. A unit whose table entry is the default character is one the
// code page lacks, unless it is the unit the default character itself reads as;
// with WC_NO_BEST_FIT_CHARS, so is every unit that would not read back alike.
class Encoder {
 public:
  Encoder(const CodePageTable& table, DWORD flags, const char* default_char)
      : table_(table), no_best_fit_((flags & WC_NO_BEST_FIT_CHARS) != 0) {
    if (default_char == nullptr) {
      default_ = table.default_char;
    } else if (table.IsDoubleByte() && default_char[0] != '\0' && default_char[1] != '\0') {
      default_ = static_cast<std::uint16_t>(static_cast<unsigned char>(default_char[0]) << 8 |
                                            static_cast<unsigned char>(default_char[1]));
    } else {
      default_ = static_cast<unsigned char>(default_char[0]);
    }
  }

  // The bytes for a unit (above 0xFF: two, high first); sets used when the default stands in.
  std::uint16_t operator()(char16_t unit, bool& used) const {
    const std::uint16_t bytes = table_.Encode(unit);
    const bool lacking = no_best_fit_
                             ? ReadBack(table_, bytes) != unit
                             : bytes == table_.default_char && unit != table_.default_char_unicode;
    if (!lacking) return bytes;
    used = true;
    return default_;
  }

 private:
  const CodePageTable& table_;
  bool no_best_fit_;
  std::uint16_t default_;
};

// Without a default character or used flag of the caller's, and flags 0, every
// unit writes its table entry as it stands: no unit needs a second look. The
// loops below run on the one-level table, up to `end` or, when kTerminated,
// up to and including the first NUL; that one is found as the units are
// read, for a scan ahead of them would read the text twice.
//
// The eight units from `p` on lie inside the text. When kTerminated each is
// read only once the one before it proved not to be the NUL, so nothing past
// the terminator is read; the eight then may be loaded as one block.
template <bool kTerminated>
bool BlockInText(const char16_t* p, const char16_t* end) {
  if (!kTerminated) return end - p >= 8;
  return p[0] != 0 && p[1] != 0 && p[2] != 0 && p[3] != 0 && p[4] != 0 && p[5] != 0 && p[6] != 0 &&
         p[7] != 0;
}

// Most text is ASCII in short runs: a block of eight such units is checked
// and sized or narrowed at once.
bool AsciiBlock(detail::FlatEncoding flat, const char16_t* p) {
  return flat.ascii_as_is && AsciiUnits(p);
}

// The tables are taken by value: in a copy of our own their addresses stay in
// registers, where the writes through `char*` would make the compiler reload
// them from the caller's copy at every unit.
template <bool kTerminated>
int CountTableBytes(detail::FlatEncoding flat, const char16_t* p, const char16_t* end) {
  std::size_t bytes = 0;
  for (; BlockInText<kTerminated>(p, end); p += 8) {
    bytes += 8;
    if (AsciiBlock(flat, p)) continue;
    for (std::size_t i = 0; i < 8; ++i) bytes += flat.second_byte[p[i]];
  }
  for (;; ++p) {
    if (!kTerminated && p == end) break;
    const char16_t unit = *p;
    bytes += flat.units[unit].Length();
    if (kTerminated && unit == u'\0') break;
  }
  return ByteCount(bytes);
}

void WriteExactly(detail::EncodedUnit bytes, char*& out) {
  *out++ = static_cast<char>(bytes.first);
  if (bytes.second != 0) *out++ = static_cast<char>(bytes.second);
}

// Stores both bytes of a unit and advances by its length, without a branch on
// it; a single byte's spare NUL is overwritten by the next unit.
void WriteBoth(detail::EncodedUnit bytes, char*& out) {
  std::memcpy(out, &bytes, sizeof bytes);
  out += bytes.Length();
}

template <bool kTerminated>
int WriteTableBytes(detail::FlatEncoding flat, const char16_t* p, const char16_t* end,
                    char* out_begin, int capacity) {
  char* out = out_begin;
  char* const out_end = out_begin + capacity;
  // In stretches of as many units as half the room left: no unit of one can
  // overrun, so it needs no check. The stretch's last unit, like the
  // terminator, is written exactly, so nothing past the text is touched.
  for (;;) {
    std::size_t stretch = static_cast<std::size_t>(out_end - out) / 2;
    if (!kTerminated) stretch = std::min(stretch, static_cast<std::size_t>(end - p));
    if (stretch < 16) break;
    std::size_t left = stretch - 1;
    for (; left >= 8 && BlockInText<kTerminated>(p, end); left -= 8, p += 8) {
      if (AsciiBlock(flat, p)) {
        detail::NarrowEight(p, out);
        out += 8;
        continue;
      }
      for (std::size_t i = 0; i < 8; ++i) WriteBoth(flat.units[p[i]], out);
    }
    for (; left != 0; --left) {
      const char16_t unit = *p;
      if (kTerminated && unit == u'\0') break;
      WriteBoth(flat.units[unit], out);
      ++p;
    }
    const char16_t unit = *p++;
    WriteExactly(flat.units[unit], out);
    if (kTerminated && unit == u'\0') return static_cast<int>(out - out_begin);
  }
  for (;; ++p) {
    if (!kTerminated && p == end) break;
    const char16_t unit = *p;
    const detail::EncodedUnit bytes = flat.units[unit];
    // A double-byte character is never split; what fitted stays written.
    if (static_cast<std::size_t>(out_end - out) < bytes.Length()) {
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    WriteExactly(bytes, out);
    if (kTerminated && unit == u'\0') break;
  }
  return static_cast<int>(out - out_begin);
}

int Convert(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr, int cchWideChar,
            char* lpMultiByteStr, int cbMultiByte, const char* lpDefaultChar,
            BOOL* lpUsedDefaultChar) {
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cbMultiByte < 0 ||
      (cbMultiByte != 0 && lpMultiByteStr == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (detail::IsUtf8ForConversion(CodePage)) {
    if ((dwFlags & ~(WC_NO_BEST_FIT_CHARS | WC_ERR_INVALID_CHARS)) != 0) {
      return Fail(ERROR_INVALID_FLAGS);
    }
    return detail::WideToUtf8(dwFlags, lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte,
                              lpUsedDefaultChar);
  }
  const CodePageTable* table = detail::TableForConversion(CodePage);
  if (table == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if ((dwFlags & ~WC_NO_BEST_FIT_CHARS) != 0) return Fail(ERROR_INVALID_FLAGS);

  // Any negative length means "up to and including the NUL", as on Windows.
  const bool terminated = cchWideChar < 0;
  if (dwFlags == 0 && lpDefaultChar == nullptr && lpUsedDefaultChar == nullptr) {
    if (const detail::FlatEncoding* flat = detail::FlatEncodeTable(*table)) {
      const char16_t* const begin = lpWideCharStr;
      const char16_t* const end = terminated ? nullptr : begin + cchWideChar;
      if (cbMultiByte == 0) {
        return terminated ? CountTableBytes<true>(*flat, begin, end)
                          : CountTableBytes<false>(*flat, begin, end);
      }
      return terminated ? WriteTableBytes<true>(*flat, begin, end, lpMultiByteStr, cbMultiByte)
                        : WriteTableBytes<false>(*flat, begin, end, lpMultiByteStr, cbMultiByte);
    }
  }
  // A default character or used flag of the caller's, WC_NO_BEST_FIT_CHARS,
  // or a table without a one-level form: every unit is looked at on its own.
  const std::size_t length =
      terminated ? WideLength(lpWideCharStr) + 1 : static_cast<std::size_t>(cchWideChar);
  const char16_t* p = lpWideCharStr;
  const char16_t* const end = p + length;
  const Encoder encode(*table, dwFlags, lpDefaultChar);
  bool used = false;
  // Windows reports the defaults of every unit it mapped, the one that did not
  // fit included, also when the call then fails for want of room.
  const auto report = [&](int result) {
    if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = used ? 1 : 0;
    return result;
  };

  if (cbMultiByte == 0) {
    std::size_t bytes = 0;
    for (; p < end; ++p) bytes += encode(*p, used) > 0xFF ? 2u : 1u;
    return report(ByteCount(bytes));
  }

  char* out = lpMultiByteStr;
  char* const out_end = lpMultiByteStr + cbMultiByte;
  for (; p < end; ++p) {
    if (out == out_end) return report(Fail(ERROR_INSUFFICIENT_BUFFER));
    const std::uint16_t bytes = encode(*p, used);
    if (bytes > 0xFF) {
      // A double-byte character is never split; what fitted stays written.
      if (out_end - out < 2) return report(Fail(ERROR_INSUFFICIENT_BUFFER));
      *out++ = static_cast<char>(bytes >> 8);
    }
    *out++ = static_cast<char>(bytes & 0xFF);
  }
  return report(static_cast<int>(out - lpMultiByteStr));
}

}  // namespace

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr,
                        int cchWideChar, char* lpMultiByteStr, int cbMultiByte,
                        const char* lpDefaultChar, BOOL* lpUsedDefaultChar) {
  // The tables are derived on first use; an allocation that fails is
  // reported as Windows reports its own.
  try {
    return Convert(CodePage, dwFlags, lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte,
                   lpDefaultChar, lpUsedDefaultChar);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

}  // namespace nls

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "nls/ascii_runs.h"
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

int CountUnits(const CodePageTable& table, const unsigned char* p, const unsigned char* end) {
  std::size_t units = 0;
  while (p < end) {
    if (table.ascii_is_identity && *p < 0x80) {
      const std::size_t run = detail::AsciiRunLength(p, static_cast<std::size_t>(end - p));
      p += run;
      units += run;
      continue;
    }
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
      const std::size_t room =
          std::min(static_cast<std::size_t>(end - p), static_cast<std::size_t>(out_end - out));
      const std::size_t run = detail::WidenAsciiRun(p, out, room);
      p += run;
      out += run;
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

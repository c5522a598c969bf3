// SPDX-License-Identifier: GPL-3.0-or-later
// LCMapStringA: only the Traditional Chinese mapping under the locale of the
// People's Republic of China, which this system needs. It is ours on every
// system, so that both builds map alike.
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "nls/fail.h"
#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/lcmap_traditional.h"
#include "nls/nls.h"

namespace nls {
namespace {

using detail::Fail;
using detail::kGbk;

bool Overlap(const char* a, std::size_t a_size, const char* b, std::size_t b_size) {
  const std::less<const char*> before;
  return before(a, b + b_size) && before(b, a + a_size);
}

}  // namespace

int LCMapStringA(LCID Locale, DWORD dwMapFlags, const char* lpSrcStr, int cchSrc, char* lpDestStr,
                 int cchDest) {
  if (lpSrcStr == nullptr || cchSrc == 0 || cchDest < 0 || (cchDest != 0 && lpDestStr == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (dwMapFlags != LCMAP_TRADITIONAL_CHINESE) return Fail(ERROR_INVALID_FLAGS);
  if (Locale != LOCALE_ZH_CN || !detail::IsTraditionalMappingAvailable()) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // Any negative length means "up to and including the NUL".
  const std::size_t length =
      cchSrc < 0 ? std::strlen(lpSrcStr) + 1 : static_cast<std::size_t>(cchSrc);
  if (length > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_ARITHMETIC_OVERFLOW);

  // The text is read in code page 936: without it there is nothing to map.
  char16_t probe = 0;
  if (MultiByteToWideChar(kGbk, 0, "", 1, &probe, 1) == 0) return 0;

  // One character for one character of the same size: the mapped text is as
  // long as the source.
  if (cchDest == 0) return static_cast<int>(length);
  if (static_cast<std::size_t>(cchDest) < length) return Fail(ERROR_INSUFFICIENT_BUFFER);

  try {
    // Mapping in place, or into a buffer that shares bytes with the source,
    // reads from a copy.
    std::unique_ptr<char[]> copy;
    const char* source = lpSrcStr;
    if (Overlap(lpSrcStr, length, lpDestStr, length)) {
      copy = std::make_unique_for_overwrite<char[]>(length);
      std::memcpy(copy.get(), lpSrcStr, length);
      source = copy.get();
    }
    if (detail::MapGbkToTraditional(source, length, lpDestStr)) return static_cast<int>(length);
  } catch (const std::bad_alloc&) {
    // Reported as Windows reports a failed allocation of its own.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  // What was written is no result: leave none that a caller could take for one.
  std::memset(lpDestStr, 0, length);
  return 0;
}

}  // namespace nls

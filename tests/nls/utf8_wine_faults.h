// SPDX-License-Identifier: GPL-3.0-or-later
// Two things Wine's MultiByteToWideChar(CP_UTF8) does that lose text, which
// ours does not copy:
// - A lead byte whose sequence would run past the end of the input makes one
//   U+FFFD of all the rest of the input: "E7 41" reads as U+FFFD alone, and
//   "E7 00" read up to its NUL gives no terminator. Ours reads such a lead as
//   it reads one anywhere else: it and the continuation bytes after it are
//   one U+FFFD, and what follows reads on.
// - With room for only the first unit of a pair that ends the input, it
//   writes that unit and reports success (or, under MB_ERR_INVALID_CHARS,
//   ill-formed input). Ours fails for want of room.
// The comparison with Wine replays Wine's calls on ours with these two
// faults put back (WineUtf8Reading), so that every other difference shows.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "nls/nls.h"
#include "nls/utf8.h"

namespace nls_test {

// Where Wine reads the rest of `bytes` as one U+FFFD: the first lead byte
// whose sequence would run past the end; bytes.size() when there is none.
inline std::size_t WineRestAsOneCharacter(const std::string& bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* p = begin;
  while (p < end) {
    const unsigned char lead = *p;
    const std::ptrdiff_t continuations = lead >= 0xC2 && lead <= 0xDF   ? 1
                                         : lead >= 0xE0 && lead <= 0xEF ? 2
                                         : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                                        : 0;
    if (continuations != 0 && end - p <= continuations) break;
    // Before that lead, Wine's reading and ours agree.
    p += nls::ReadUtf8Sequence(p, end).length;
  }
  return static_cast<std::size_t>(p - begin);
}

// MultiByteToWideChar(CP_UTF8, ...) as Wine answers it: ours on the input
// with its rest past WineRestAsOneCharacter made one byte FF (which starts
// nothing and continues nothing), and a final pair of which only the first
// unit fits reported as if the pair had fitted.
inline int WineUtf8Reading(nls::DWORD flags, const char* bytes, int length, char16_t* out,
                           int capacity) {
  if (bytes == nullptr || length == 0) {
    return nls::MultiByteToWideChar(nls::CP_UTF8, flags, bytes, length, out, capacity);
  }
  std::string input(bytes, length < 0 ? std::strlen(bytes) + 1 : static_cast<std::size_t>(length));
  const std::size_t rest = WineRestAsOneCharacter(input);
  if (rest != input.size()) {
    input.resize(rest);
    input += '\xFF';
  }
  const nls::DWORD error_before = nls::GetLastError();
  const int result = nls::MultiByteToWideChar(nls::CP_UTF8, flags, input.data(),
                                              static_cast<int>(input.size()), out, capacity);
  if (result != 0 || nls::GetLastError() != nls::ERROR_INSUFFICIENT_BUFFER || capacity <= 0 ||
      out == nullptr) {
    return result;
  }
  // Everything fits with one unit more, and that unit ends a pair.
  std::vector<char16_t> more(static_cast<std::size_t>(capacity) + 1);
  const int with_one_more = nls::MultiByteToWideChar(
      nls::CP_UTF8, flags, input.data(), static_cast<int>(input.size()), more.data(), capacity + 1);
  const nls::DWORD error = nls::GetLastError();
  const char16_t last = more[static_cast<std::size_t>(capacity)];
  if (last >= 0xDC00 && last <= 0xDFFF) {
    if (with_one_more == capacity + 1) {
      nls::SetLastError(error_before);
      return capacity;
    }
    if (with_one_more == 0 && error == nls::ERROR_NO_UNICODE_TRANSLATION) return 0;
  }
  nls::SetLastError(nls::ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

}  // namespace nls_test

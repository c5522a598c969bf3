// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <climits>
#include <new>

#include "nls/nls.h"
#include "rtl/out_of_memory.h"

namespace vcl {
namespace {

// A text longer than an int can count is more than the functions can take.
int Length(std::size_t size) {
  // The check comes before the cast because a larger size would change its value: on a 64-bit
  // build 4294967295 would become -1, which the conversion functions read as "the text ends at a
  // null".
  if (size > static_cast<std::size_t>(INT_MAX)) rtl::OutOfMemoryError();
  return static_cast<int>(size);
}

// Two passes with the same flags: the first has no buffer and returns the count of UTF-16 units,
// the second fills a string of just that size. The five bytes of "é€" give a size of 2.
std::optional<std::u16string> Decode(std::string_view utf8, nls::DWORD flags) {
  // The system call fails on a length of 0, and the zero it returns would be taken below for
  // ill-formed text.
  if (utf8.empty()) return std::u16string();
  const int length = Length(utf8.size());
  const int size = rtl::RaiseIfOutOfMemory(
      nls::MultiByteToWideChar(nls::CP_UTF8, flags, utf8.data(), length, nullptr, 0));
  if (size == 0) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(size), u'\0');
  if (rtl::RaiseIfOutOfMemory(nls::MultiByteToWideChar(nls::CP_UTF8, flags, utf8.data(), length,
                                                       text.data(), size)) != size) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::u16string> FromUtf8(std::string_view utf8) {
  return Decode(utf8, nls::MB_ERR_INVALID_CHARS);
}

std::u16string FromUtf8Replacing(std::string_view utf8) {
  // Without the error flag every text reads; a failure is a want of memory.
  std::optional<std::u16string> text = Decode(utf8, 0);
  if (!text) rtl::OutOfMemoryError();
  return *std::move(text);
}

std::string ToUtf8(std::u16string_view text) {
  // Empty text has to leave here, since a length of 0 makes the conversion fail and would end as a
  // memory error.
  if (text.empty()) return std::string();
  const int length = Length(text.size());
  const int size = rtl::RaiseIfOutOfMemory(
      nls::WideCharToMultiByte(nls::CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr));
  if (size == 0) rtl::OutOfMemoryError();
  std::string utf8(static_cast<std::size_t>(size), '\0');
  if (rtl::RaiseIfOutOfMemory(nls::WideCharToMultiByte(
          nls::CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr)) != size) {
    rtl::OutOfMemoryError();
  }
  return utf8;
}

}  // namespace vcl

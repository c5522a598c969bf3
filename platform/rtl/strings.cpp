// SPDX-License-Identifier: GPL-3.0-or-later
#include "strings.h"

#include <climits>

#include "rtl/out_of_memory.h"

namespace rtl {
namespace {

// The platform counts in int; a longer text cannot be converted in one piece.
int CheckedLength(std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX)) OutOfMemoryError();
  return static_cast<int>(length);
}

thread_local const nls::UINT* fixed_code_page = nullptr;

// Resolved here, not by each call: both calls of a conversion (its size, then
// its text) use the same code page, and a fixed one costs no look-up.
nls::UINT ConversionCodePage() {
  return fixed_code_page != nullptr ? *fixed_code_page : nls::ResolveCodePage(DefaultCodePage());
}

}  // namespace

FixedDefaultCodePage::FixedDefaultCodePage()
    : previous_(fixed_code_page), code_page_(ConversionCodePage()) {
  fixed_code_page = &code_page_;
}

FixedDefaultCodePage::~FixedDefaultCodePage() { fixed_code_page = previous_; }

NarrowString WideToNarrow(std::u16string_view wide) {
  if (wide.empty()) return {};
  const nls::UINT code_page = ConversionCodePage();
  const int length = CheckedLength(wide.size());
  const int size = RaiseIfOutOfMemory(
      nls::WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr));
  NarrowString narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    const int written = RaiseIfOutOfMemory(nls::WideCharToMultiByte(
        code_page, 0, wide.data(), length, narrow.data(), size, nullptr, nullptr));
    narrow.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  }
  return narrow;
}

WideString NarrowToWide(std::string_view narrow) {
  if (narrow.empty()) return {};
  const nls::UINT code_page = ConversionCodePage();
  const int length = CheckedLength(narrow.size());
  const int size =
      RaiseIfOutOfMemory(nls::MultiByteToWideChar(code_page, 0, narrow.data(), length, nullptr, 0));
  WideString wide(static_cast<std::size_t>(size > 0 ? size : 0), u'\0');
  if (size > 0) {
    const int written = RaiseIfOutOfMemory(
        nls::MultiByteToWideChar(code_page, 0, narrow.data(), length, wide.data(), size));
    wide.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  }
  return wide;
}

}  // namespace rtl

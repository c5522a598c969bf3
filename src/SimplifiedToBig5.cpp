// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimplifiedToBig5.h"

#include <climits>
#include <string_view>

#include "nls/nls.h"
#include "rtl/heap.h"
#include "rtl/out_of_memory.h"

namespace {

using nls::kBig5CodePage;
using nls::kGbkCodePage;

// The three scratch buffers of one conversion, released in the order big5,
// mapped, wide however the conversion ends.
struct ScratchBuffers {
  char* mapped = nullptr;
  char16_t* wide = nullptr;
  char* big5 = nullptr;

  ScratchBuffers() = default;
  ScratchBuffers(const ScratchBuffers&) = delete;
  ScratchBuffers& operator=(const ScratchBuffers&) = delete;
  ~ScratchBuffers() {
    rtl::FreeMem(big5);
    rtl::FreeMem(mapped);
    rtl::FreeMem(wide);
  }
};

// The source as the passes read it: the text up to its first NUL, and its
// length for them, -1 ("up to the NUL") for the empty text, which then is
// the empty string. A text is read as the passes would read it with its NUL:
// the NUL is one more unit and is mapped to itself, and a lead byte at the
// end reads on its own, as it does before a NUL.
struct PassSource {
  const char* text;
  int length;
  bool terminated() const { return length < 0; }
};

PassSource SourceOf(std::string_view Source) {
  const std::string_view text = Source.substr(0, Source.find('\0'));
  if (text.empty()) return {"", -1};
  // With its NUL the text would not fit an int: a count that cannot be made.
  if (text.size() >= static_cast<std::size_t>(INT_MAX)) rtl::OutOfMemoryError();
  return {text.data(), static_cast<int>(text.size())};
}

}  // namespace

// A pass that fails for want of memory, or because a count does not fit an
// int, raises out of memory (RaiseIfOutOfMemory); any other failure leaves its
// buffer empty and the later passes work on an empty string.
void SimplifiedToBig5(std::string_view Source, rtl::NarrowString& Result) {
  using rtl::RaiseIfOutOfMemory;
  const PassSource source = SourceOf(Source);
  ScratchBuffers buffers;

  const int read = RaiseIfOutOfMemory(
      nls::MultiByteToWideChar(kGbkCodePage, 0, source.text, source.length, nullptr, 0));
  // The terminator's unit, which a text read with its length leaves out.
  const int n = read == 0 || source.terminated() ? read : read + 1;
  // Past this the mapping capacity would not fit an int.
  if (n > INT_MAX / 2) rtl::OutOfMemoryError();
  const int L = 2 * n;

  buffers.mapped = static_cast<char*>(rtl::AllocMem(static_cast<std::size_t>(L) + 1));
  // Capacity L of L + 1 bytes: the last byte stays NUL and ends the mapped text.
  RaiseIfOutOfMemory(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE,
                                       source.text, source.length, buffers.mapped, L));

  buffers.wide = static_cast<char16_t*>(rtl::AllocMem(static_cast<std::size_t>(L)));
  RaiseIfOutOfMemory(
      nls::MultiByteToWideChar(kGbkCodePage, 0, buffers.mapped, -1, buffers.wide, n));
  // Kept: a decode that runs out of room stops with what fitted written and no
  // terminator, and the encode pass reads up to one. In every decode that
  // fits, the last unit already is the terminator, so no result changes.
  if (buffers.wide != nullptr) buffers.wide[n - 1] = u'\0';

  const int m = RaiseIfOutOfMemory(
      nls::WideCharToMultiByte(kBig5CodePage, 0, buffers.wide, -1, nullptr, 0, nullptr, nullptr));
  buffers.big5 = static_cast<char*>(rtl::AllocMem(m > 0 ? static_cast<std::size_t>(m) : 0));
  RaiseIfOutOfMemory(nls::WideCharToMultiByte(kBig5CodePage, 0, buffers.wide, -1, buffers.big5, m,
                                              nullptr, nullptr));

  // Up to the first NUL, and never past the buffer.
  const std::string_view written(buffers.big5,
                                 buffers.big5 != nullptr ? static_cast<std::size_t>(m) : 0);
  Result.assign(written.substr(0, written.find('\0')));
}

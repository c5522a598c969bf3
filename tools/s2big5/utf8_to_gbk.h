// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text straight to code page 936 in one pass over one table: the bytes
// that MultiByteToWideChar(CP_UTF8, 0) followed by WideCharToMultiByte(936, 0)
// write, without the UTF-16 text between them, and what the reading replaced
// as InputDecoder counts it. The table is read from the code page layer
// itself, unit by unit, so it says what the two calls do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "nls/built_at_first_use.h"
#include "piece_types.h"

namespace s2big5 {

struct Utf8ToGbkFound {
  InvalidBytes invalid;  // ill-formed parts, each read as one U+FFFD
  // Characters that code page 936 lacks (CodePageFacts::GbkHolds), written as
  // a best fit or its default character: a pair of surrogates counts once,
  // U+FFFD never, as it stands for bytes counted as invalid.
  std::uint64_t lacking = 0;
  std::size_t first_lacking = std::string_view::npos;  // the byte offset of the first
};

class Utf8ToGbk {
 public:
  // The table, built on first use (thread-safe); null when the code pages
  // cannot be read now (the next call tries again), or when code page 936 does
  // not write unit by unit as the table assumes. Throws std::bad_alloc.
  // Get(false) builds none: null until a call has built it.
  static const Utf8ToGbk* Get(bool build = true);

  // The room Convert needs for `size` bytes: no sequence of n bytes gives more
  // than 2n, and each step stores at most that.
  static constexpr std::size_t CapacityFor(std::size_t size) { return 2 * size; }

  // Writes the code page 936 bytes of `utf8` to `out`, which has room for
  // CapacityFor(utf8.size()) bytes; `written` is how many, `found` what was
  // replaced. Returns false, with the last error set, when UTF-8 or code page
  // 936 cannot be used at the moment, as the two calls would then fail.
  bool Convert(std::string_view utf8, char* out, std::size_t& written, Utf8ToGbkFound& found) const;

 private:
  friend class nls::BuiltAtFirstUse<Utf8ToGbk>;
  struct Entry {
    char bytes[2];  // what is written, the first `size` of them
    std::uint8_t size;
    std::uint8_t lacking;  // 1: counted among the characters code page 936 lacks
  };

  Utf8ToGbk() = default;
  // False when a code page cannot be read; the last error tells why.
  bool Build();

  std::vector<Entry> entries_;  // by UTF-16 unit
  bool usable_ = false;
};

}  // namespace s2big5

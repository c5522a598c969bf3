// SPDX-License-Identifier: GPL-3.0-or-later
// What the conversion of a piece replaced, by kind: how many, and where the
// first one is, as an offset in the piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace s2big5 {

struct Finding {
  std::uint64_t count = 0;  // bytes for invalid input, characters otherwise
  std::size_t first = std::string_view::npos;

  // Counts `more`, the first of which is at `at`.
  void Add(std::uint64_t more, std::size_t at) {
    if (more == 0) return;
    if (at < first) first = at;
    count += more;
  }
};

struct PieceFindings {
  Finding invalid;      // bytes not valid in the input's encoding
  Finding not_in_gbk;   // characters that code page 936 lacks (UTF-8 input passes through it)
  Finding not_in_big5;  // characters that Big5 lacks
};

}  // namespace s2big5

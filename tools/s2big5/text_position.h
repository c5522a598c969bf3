// SPDX-License-Identifier: GPL-3.0-or-later
// Where in a text a replacement lies: lines counted by LF bytes, columns in
// characters of the input's encoding.
#pragma once

#include <cstdint>
#include <string_view>

#include "encoding.h"

namespace s2big5 {

struct Position {
  std::uint64_t line = 1;
  std::uint64_t column = 1;  // in characters
};

// What a stretch of text moves a position by: its line ends, and the
// characters after the last one.
struct Span {
  std::uint64_t lines = 0;
  std::uint64_t columns = 0;
};

// The LF bytes in `text`, eight at a time.
std::uint64_t CountLineEnds(std::string_view text);

// `text` begins with a character (a piece, or a piece's start up to a character).
Span SpanOf(std::string_view text, Encoding encoding);

inline Position After(Position start, Span span) {
  return {start.line + span.lines, (span.lines == 0 ? start.column : 1) + span.columns};
}

}  // namespace s2big5

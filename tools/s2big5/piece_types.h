// SPDX-License-Identifier: GPL-3.0-or-later
// What the readers of an encoding tell about a piece of text.
#pragma once

#include <cstddef>
#include <string_view>

namespace s2big5 {

// Where a piece of text that holds no line end may end, as offsets (0:
// nowhere). After an ASCII character the conversion cuts no character and no
// phrase; after another whole character it may cut a phrase.

struct CutPoints {
  std::size_t after_ascii = 0;
  std::size_t after_character = 0;
};

// The bytes of a text that do not read as characters of its encoding.
struct InvalidBytes {
  std::size_t count = 0;
  std::size_t parts = 0;                       // each read as one replacement character
  std::size_t first = std::string_view::npos;  // offset of the first one
};

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
// One UTF-8 sequence read as MultiByteToWideChar(CP_UTF8) reads it (nls.h
// says how ill-formed input reads), for code that must know where in a text
// its characters and its ill-formed parts lie.
#pragma once

#include <cstddef>

namespace nls {

struct Utf8Sequence {
  std::size_t length;  // bytes, at least 1
  char32_t value;      // U+FFFD for an ill-formed part
  bool well_formed;
  // The UTF-16 units it reads as: 2 above U+FFFF, else 1.
  std::size_t Units() const { return value > 0xFFFF ? 2 : 1; }
};

// The sequence that starts at `p`, which lies before `end`.
Utf8Sequence ReadUtf8Sequence(const unsigned char* p, const unsigned char* end);

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
// How text in UTF-8 is read and written on its way through the conversion.
#pragma once

#include <cstddef>

namespace s2big5 {

enum class Utf8Route {
  // One pass over a table from UTF-8 straight to code page 936, and from Big5
  // straight to UTF-8, where the tables could be read from the code pages.
  kTables,
  // Through UTF-16 and the code page layer's calls: what the tables stand for,
  // kept as the reference that they are checked against.
  kThroughCodePages,
};

// The tables take a few milliseconds to read from the code pages, and save
// about 7 ns a byte: a text shorter than this goes through UTF-16 unless
// they are there already, so that a short text starts as fast as before.
inline constexpr std::size_t kTablesWorthBuilding = std::size_t{256} << 10;

// UTF-8 is written a stretch of this many bytes at a time, so that each
// thread's scratch stays small.
inline constexpr std::size_t kUtf8Stretch = std::size_t{64} << 10;

}  // namespace s2big5

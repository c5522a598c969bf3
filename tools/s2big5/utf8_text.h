// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text as the code page layer reads it (nls::ReadUtf8Sequence): where
// its characters and its ill-formed parts lie, for placing what the
// conversion replaced and for cutting pieces.
#pragma once

#include <cstddef>
#include <string_view>

#include "piece_types.h"

namespace s2big5 {

// The ill-formed parts of `text`, each of which reads as one U+FFFD.
InvalidBytes FindInvalidUtf8(std::string_view text);

// The columns that `text` takes: one for each character, and one for each byte
// of an ill-formed part, as each such byte is counted among the replaced.
std::size_t CountUtf8Columns(std::string_view text);

// The byte offset in `text` of the character that UTF-16 unit `unit` of its
// decoded form belongs to.
std::size_t Utf8OffsetOfUnit(std::string_view text, std::size_t unit);

// Where a piece of `text` may end; a sequence at the end waits for the rest.
CutPoints Utf8CutPoints(std::string_view text);

}  // namespace s2big5

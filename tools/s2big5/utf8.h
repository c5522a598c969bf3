// UTF-8 to UTF-16 and back, as Windows' CP_UTF8 conversions with flags 0 do:
// our code page layer has tables for the ANSI code pages only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "piece_types.h"

namespace s2big5 {

// Appends the UTF-16 form of `text` to `out`. Each maximal ill-formed part
// (a byte that starts no sequence, a sequence cut short, an overlong form, a
// surrogate, a value past U+10FFFF) becomes one U+FFFD.
InvalidBytes DecodeUtf8(std::string_view text, std::u16string& out);

// The columns that `text` takes: one for each character, and one for each byte
// of an ill-formed part, as each such byte is counted among the replaced.
std::size_t CountUtf8Columns(std::string_view text);

// The byte offset in `text` of the character that UTF-16 unit `unit` of its
// decoded form belongs to.
std::size_t Utf8OffsetOfUnit(std::string_view text, std::size_t unit);

// Where a piece of `text` may end; a sequence at the end waits for the rest.
CutPoints Utf8CutPoints(std::string_view text);

// Appends the UTF-8 form of `units` to `out`; a surrogate without its partner
// becomes U+FFFD.
void EncodeUtf8(std::u16string_view units, std::string& out);

}  // namespace s2big5

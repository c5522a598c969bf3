// Code page 936 text read as the code page layer reads it: a lead byte takes
// the next byte as its trail, whatever that byte is, unless the text ends there.
#pragma once

#include <cstddef>
#include <string_view>

#include "code_page_facts.h"
#include "piece_types.h"

namespace s2big5 {

// The bytes of `text` that do not read as a character of code page 936: a
// pair that is none (both bytes, the trail too), a lead at the end, a byte
// that the code page lacks.
InvalidBytes FindInvalidGbk(std::string_view text, const CodePageFacts& facts);

// The number of characters in `text`, and the offset of character `index`
// (the text's size when it has no more).
std::size_t CountGbkCharacters(std::string_view text, const CodePageFacts& facts);
std::size_t GbkOffsetOfCharacter(std::string_view text, std::size_t index,
                                 const CodePageFacts& facts);

// Where a piece of `text` may end; a lead byte at the end waits for its trail.
CutPoints GbkCutPoints(std::string_view text, const CodePageFacts& facts);

}  // namespace s2big5

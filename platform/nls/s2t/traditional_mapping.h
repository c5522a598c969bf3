// Simplified-to-Traditional mapping of UTF-16 text, one unit for one unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nls::s2t {

// Writes `size` units to `out`: from each position the longest phrase of the
// table that starts there (2 to 16 units) gives its target, else the character
// table gives the unit's Traditional form, else the unit stays. ASCII never
// changes. `out` may be `text` itself; otherwise the two must not overlap.
void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out);

// The same mapping, reporting only the units that change: their positions in
// `at` and their Traditional forms in `to` (room for `size` each, in the order
// of the text). Returns how many changed.
std::size_t FindTraditionalChanges(const char16_t* text, std::size_t size, std::uint32_t* at,
                                   char16_t* to);

}  // namespace nls::s2t

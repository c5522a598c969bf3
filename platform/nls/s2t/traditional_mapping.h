// Simplified-to-Traditional mapping of UTF-16 text, one unit for one unit.
#pragma once

#include <cstddef>

namespace nls::s2t {

// Writes `size` units to `out`: from each position the longest phrase of the
// table that starts there (2 to 16 units) gives its target, else the character
// table gives the unit's Traditional form, else the unit stays. ASCII never
// changes. `out` may be `text` itself; otherwise the two must not overlap.
void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out);

}  // namespace nls::s2t

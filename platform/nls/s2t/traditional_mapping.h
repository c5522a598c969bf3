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

// The most units a phrase spans: a text mapped in pieces needs this many
// units past a piece to finish the phrase that its last position starts.
std::size_t LongestPhrase();

// A phrase the mapping takes: `length` units of `target` replace text[at..].
struct TakenPhrase {
  std::uint32_t at;
  std::uint32_t length;
  const char16_t* target;
};

struct FoundPhrases {
  std::size_t end;    // the mapping of text[0, end) is decided; `end` >= the stop asked for
  std::size_t count;  // entries written to `phrases`
};

// The phrases that the mapping takes in text[0..size), in order, from its
// start up to the first position at or past `stop` that no phrase covers;
// every other unit of text[0, end) maps by the character table. A phrase
// whose target is what the character table gives may be left out where that
// changes nothing. Phrases may read up to `size`, so mapping on from `end`
// gives what mapping the whole text at once would. `phrases` has room for
// stop / 2 + 1 entries.
FoundPhrases FindPhrases(const char16_t* text, std::size_t size, std::size_t stop,
                         TakenPhrase* phrases);

// The same for the whole of text[0..size) (stop = size), where every phrase
// that decides otherwise than the character table begins at a position in
// [first, last]: only the stretch from the barrier before `first` to `last`
// is walked.
FoundPhrases FindDecidingPhrases(const char16_t* text, std::size_t size, std::size_t first,
                                 std::size_t last, TakenPhrase* phrases);

}  // namespace nls::s2t

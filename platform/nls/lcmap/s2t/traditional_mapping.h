// SPDX-License-Identifier: GPL-3.0-or-later
// Simplified-to-Traditional mapping of UTF-16 text, one unit for one unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nls::s2t {

class MappingIndex;

// Writes `size` units to `out`. The text falls into stretches between
// barriers, units that no phrase holds; each stretch is cut into pieces,
// phrases of the table (2 to 16 units) and single units, of least total cost.
// A phrase gives its target, a single unit its form in the character table,
// else itself. ASCII never changes. `out` may be `text` itself; otherwise the
// two must not overlap.
void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out);
// The same over the tables of `index`.
void MapToTraditional(const MappingIndex& index, const char16_t* text, std::size_t size,
                      char16_t* out);

// Receives the deciding phrases of a cut (those whose target is not the
// character table's form of their key), in order.
class PhraseWriter {
 public:
  // `length` units of `target` replace the character forms of text[at..].
  virtual void Write(std::size_t at, std::size_t length, const char16_t* target) = 0;

 protected:
  ~PhraseWriter() = default;
};

// The least-cost cut. Of all the cuts of a stretch, the one taken is found
// from right to left: best[i] is the least cost of text[i, end), the minimum
// over the pieces p that begin at i of cost(p) + best[i + length(p)], and
// among the pieces that reach it the longest wins; the cut is then read from
// the left. Keeps its scratch, one byte per unit of the longest stretch cut so
// far, from call to call.
class StretchCutter {
 public:
  explicit StretchCutter(const MappingIndex& index) : index_(index) {}

  // text[0..size) begins after a barrier or at the start of a text and ends
  // with a barrier or at the end of one; every position where a deciding
  // phrase may begin lies in [first, last]. Passes to `writer` the deciding
  // phrases that the cuts of its stretches take; every other unit of the text
  // maps by the character table. A stretch where no deciding phrase may begin
  // is left alone: whatever its cut, its units take their characters' forms
  // (the plain reference cuts everything; the tests and the fuzz targets hold
  // the two to the same output).
  void Cut(const char16_t* text, std::size_t size, std::size_t first, std::size_t last,
           PhraseWriter& writer);

 private:
  void CutStretch(const char16_t* text, std::size_t from, std::size_t end, PhraseWriter& writer);

  const MappingIndex& index_;
  // The length of the piece that the cut takes at each position of a
  // stretch, with kDeciding set when it is a deciding phrase.
  std::vector<std::uint8_t> choices_;
};

}  // namespace nls::s2t

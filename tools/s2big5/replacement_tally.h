// SPDX-License-Identifier: GPL-3.0-or-later
// The last step of a piece's conversion, taken in the input's order: what the
// conversion replaced, added up over a text, with the place of the first of
// each kind.
#pragma once

#include <atomic>
#include <cstdint>

#include "encoding.h"
#include "piece_findings.h"
#include "text_position.h"

namespace s2big5 {

struct Replaced {
  std::uint64_t count = 0;  // bytes for invalid input, characters otherwise
  Position first;
};

struct Replacements {
  Replaced invalid;
  Replaced not_in_gbk;
  Replaced not_in_big5;
  bool Any() const { return invalid.count + not_in_gbk.count + not_in_big5.count != 0; }
};

// The kinds of replacement whose first has not come yet; only for those do
// positions need counting.
enum OpenKind : unsigned {
  kOpenInvalid = 1,
  kOpenNotInGbk = 2,
  kOpenNotInBig5 = 4,
};

// A piece's findings placed within it: the span of the piece before the first
// of each open kind, and of the whole piece while any kind is open.
struct Placed {
  std::uint64_t count = 0;
  Span before;
};

struct PiecePlaces {
  Placed invalid, not_in_gbk, not_in_big5;
  Span whole;
};

// Places `found` within `piece` for the kinds in `open`.
PiecePlaces Place(std::string_view piece, const PieceFindings& found, Encoding from, unsigned open);

class ReplacementTally {
 public:
  explicit ReplacementTally(Encoding from);
  // Adds the next piece's findings.
  void Add(const PiecePlaces& places);
  const Replacements& replacements() const { return replacements_; }
  // The open kinds; may be read on any thread while Add runs (it only closes kinds).
  unsigned open() const { return open_.load(std::memory_order_relaxed); }

 private:
  void AddKind(Replaced& replaced, const Placed& placed, unsigned kind);

  Replacements replacements_;
  Position at_;  // where the next piece begins, while any kind is open
  std::atomic<unsigned> open_;
};

}  // namespace s2big5

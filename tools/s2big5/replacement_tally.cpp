// SPDX-License-Identifier: GPL-3.0-or-later
#include "replacement_tally.h"

namespace s2big5 {
namespace {

// Counts replacements by kind and finds where in the whole text each kind's first one lies. Place
// measures one piece from its arguments alone, so pieces can be measured on several threads; Add
// must then take them in input order, as it builds on at_, the end of the pieces before.
Placed PlaceKind(std::string_view piece, const Finding& found, Encoding from, bool open) {
  Placed placed{found.count, {}};
  if (open && found.count != 0) placed.before = SpanOf(piece.substr(0, found.first), from);
  return placed;
}

}  // namespace

PiecePlaces Place(std::string_view piece, const PieceFindings& found, Encoding from,
                  unsigned open) {
  PiecePlaces places;
  places.invalid = PlaceKind(piece, found.invalid, from, (open & kOpenInvalid) != 0);
  places.not_in_gbk = PlaceKind(piece, found.not_in_gbk, from, (open & kOpenNotInGbk) != 0);
  places.not_in_big5 = PlaceKind(piece, found.not_in_big5, from, (open & kOpenNotInBig5) != 0);
  if (open != 0) places.whole = SpanOf(piece, from);
  return places;
}

// Only text from UTF-8 passes through code page 936 on its way.
ReplacementTally::ReplacementTally(Encoding from)
    : open_(kOpenInvalid | kOpenNotInBig5 | (from == Encoding::kUtf8 ? kOpenNotInGbk : 0u)) {}

void ReplacementTally::AddKind(Replaced& replaced, const Placed& placed, unsigned kind) {
  if (placed.count == 0) return;
  if (replaced.count == 0) {
    replaced.first = After(at_, placed.before);
    // A worker may still hold an older mask; as bits are only cleared, its piece is measured
    // needlessly, never too little.
    open_.fetch_and(~kind, std::memory_order_relaxed);
  }
  replaced.count += placed.count;
}

void ReplacementTally::Add(const PiecePlaces& places) {
  const bool counting = open() != 0;
  AddKind(replacements_.invalid, places.invalid, kOpenInvalid);
  AddKind(replacements_.not_in_gbk, places.not_in_gbk, kOpenNotInGbk);
  AddKind(replacements_.not_in_big5, places.not_in_big5, kOpenNotInBig5);
  // Moved last, as AddKind needs the piece's start; with no kind open, no place is left to find.
  if (counting) at_ = After(at_, places.whole);
}

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
// A text's way through s2big5: read in pieces (PieceReader), each converted
// (PieceConverter) on one thread or on several, and handed on in the input's
// order with the replacements so far. On several threads, a fixed number of
// pieces is in flight whatever the thread count, and every piece read is
// handed on before the reader waits for more input.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "encoding.h"
#include "piece_reader.h"
#include "replacement_tally.h"
#include "utf8_route.h"

namespace s2big5 {

struct PieceRun {
  Encoding from = Encoding::kGbk;
  Encoding to = Encoding::kBig5;
  unsigned threads = 1;  // 1: all on the calling thread
  PieceLimits limits;
  Utf8Route utf8_route = Utf8Route::kTables;
};

// The most threads a run starts, whatever it asks for: each thread and each
// piece in flight holds a few megabytes, and this bounds their number where
// memory stays within 128 MiB in every mode.
inline constexpr unsigned kMostThreads = 8;

// One thread for each processor this process may run on, at most kMostThreads.
unsigned DefaultThreads();

// Takes each piece's conversion in order, with the tally that includes it and
// the size of the piece it came from; false stops the run.
using PieceSink = std::function<bool(std::string_view converted, const ReplacementTally& tally,
                                     std::size_t read)>;

// Converts all of `source`, or until `sink` stops it. Throws what reading and
// converting throw (ReadFailure, ConversionFailure, CodePageUnavailable,
// std::bad_alloc), as one thread would: every piece before the one that
// failed has been handed on, and none after it. `tally` holds what was handed on.
void ConvertPieces(ByteSource& source, const PieceRun& run, ReplacementTally& tally,
                   const PieceSink& sink);

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a text in pieces that can be converted one by one with the same
// result as the whole: a piece ends after a line end or a NUL where it can,
// after an ASCII character where a line runs long or the input pauses (so
// that `tail -f` output comes through), and within a character only never.
// Where a terminal pushes a part of a line (Ctrl+D), the piece ends with it.
#pragma once

#include <cstddef>
#include <string>

#include "encoding.h"

namespace s2big5 {

// Where the bytes come from: a file, or a test's script of reads.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`; 0 at the end. Throws ReadFailure.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Whether more can be read without waiting.
  virtual bool Ready() = 0;
  // Whether each read ends where the writer pushed the text through: a
  // terminal's line end or its end-of-file key (Ctrl+D) typed within a line.
  virtual bool ReadsArePushed() { return false; }
};

struct ReadFailure {
  int error;  // errno
};

struct PieceLimits {
  // A piece gathers at least this much while the input keeps coming.
  std::size_t piece_size = std::size_t{1} << 20;
  // No piece is larger. Where a stretch this long has no ASCII character, the
  // piece ends after a whole character, and a phrase across that point is
  // converted as two parts.
  std::size_t max_piece = std::size_t{2} << 20;

  // On one thread, pieces small enough to stay in the core's second-level
  // cache through the passes over them; on several, the larger pieces, as
  // every piece costs a hand-over between threads.
  static PieceLimits For(unsigned threads) {
    PieceLimits limits;
    if (threads == 1) limits.piece_size = std::size_t{256} << 10;
    return limits;
  }
};

class PieceReader {
 public:
  PieceReader(ByteSource& source, Encoding encoding, PieceLimits limits = {});
  // Replaces `piece` with the next piece; false at the end of the input.
  bool Next(std::string& piece);

 private:
  void Fill();
  std::size_t CutPoint(bool paused, bool full) const;

  ByteSource& source_;
  Encoding encoding_;
  PieceLimits limits_;
  std::string pending_;
  // What the next read asks for: small at first, as each byte asked for is
  // cleared before the read, and doubled after each read that fills it, up to
  // a piece's size.
  std::size_t read_size_;
  bool ended_ = false;
};

}  // namespace s2big5

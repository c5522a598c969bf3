// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_reader.h"

#include <string.h>  // memrchr

#include <algorithm>
#include <functional>
#include <string_view>

#include "code_page_facts.h"
#include "gbk_text.h"
#include "utf8_text.h"

namespace s2big5 {

PieceReader::PieceReader(ByteSource& source, Encoding encoding, PieceLimits limits)
    : source_(source),
      encoding_(encoding),
      limits_(limits),
      read_size_(std::min(std::size_t{8} << 10, limits.piece_size)) {
  pending_.reserve(limits_.max_piece);
}

void PieceReader::Fill() {
  const std::size_t have = pending_.size();
  const std::size_t room = std::min(read_size_, limits_.max_piece - have);
  pending_.resize(have + room);
  const std::size_t got = source_.Read(pending_.data() + have, room);
  pending_.resize(have + got);
  if (got == 0) ended_ = true;
  if (got == read_size_) read_size_ = std::min(2 * read_size_, limits_.piece_size);
}

std::size_t PieceReader::CutPoint(bool paused, bool full) const {
  // Both encodings hold LF and NUL as single bytes that no other character
  // contains as its first byte; a lead byte before an LF or a NUL stands
  // alone, alike in a piece and in the whole text, and the next byte starts a
  // character either way.
  const void* const line_end = memrchr(pending_.data(), '\n', pending_.size());
  const void* const nul = memrchr(pending_.data(), '\0', pending_.size());
  const char* const last = static_cast<const char*>(std::max(line_end, nul, std::less<>()));
  if (last != nullptr) return static_cast<std::size_t>(last - pending_.data()) + 1;
  if (!paused && !full) return 0;
  const CutPoints cut = encoding_ == Encoding::kUtf8 ? Utf8CutPoints(pending_)
                                                     : GbkCutPoints(pending_, CodePageFacts::Get());
  // What a terminal's Ctrl+D sent ends there, as its line would.
  if (paused && source_.ReadsArePushed()) return cut.after_character;
  if (cut.after_ascii != 0) return cut.after_ascii;
  if (!full) return 0;
  // A full piece always ends; where it holds no whole character, after all of it.
  return cut.after_character != 0 ? cut.after_character : pending_.size();
}

bool PieceReader::Next(std::string& piece) {
  // Each read is followed by a look for a cut before the next read, which
  // may wait: a finished line never waits for more input.
  for (;;) {
    if (ended_) {
      if (pending_.empty()) return false;
      piece.swap(pending_);
      pending_.clear();
      return true;
    }
    const bool full = pending_.size() >= limits_.max_piece;
    const bool more = !full && source_.Ready();
    // While more comes at once, gather up to a piece's size.
    if (!more || pending_.size() >= limits_.piece_size) {
      const std::size_t cut = CutPoint(!full && !more, full);
      if (cut != 0) {
        // The piece keeps the buffer; only what follows the cut is copied.
        piece.swap(pending_);
        pending_.assign(piece, cut);
        piece.resize(cut);
        return true;
      }
    }
    Fill();  // waits for more where none has come
  }
}

}  // namespace s2big5

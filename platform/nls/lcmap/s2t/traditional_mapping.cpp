// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/s2t/traditional_mapping.h"

#include <algorithm>

#include "nls/lcmap/s2t/mapping_index.h"

namespace nls::s2t {
namespace {

constexpr std::uint8_t kDeciding = 0x80;
constexpr std::uint8_t kLength = 0x1F;
// best[] is needed only as far ahead as the longest piece reaches.
constexpr std::size_t kRing = 32;

static_assert(kRing > kLength);
// Positions ahead (to the left) whose phrase lookup is started early: each
// one is a cache miss in a table of megabytes.
constexpr std::size_t kAhead = 8;

// Writes the character forms around the phrases that the cut passes on, each
// unit just before it is written, so that `out` may be `text`.
class OutputWriter final : public PhraseWriter {
 public:
  OutputWriter(const MappingIndex& index, const char16_t* text, char16_t* out)
      : index_(index), text_(text), out_(out) {}
  void Write(std::size_t at, std::size_t length, const char16_t* target) override {
    CharactersUpTo(at);
    std::copy_n(target, length, out_ + at);
    done_ = at + length;
  }
  void CharactersUpTo(std::size_t end) {
    for (; done_ < end; ++done_) out_[done_] = index_.Character(text_[done_]);
  }

 private:
  const MappingIndex& index_;
  const char16_t* text_;
  char16_t* out_;
  std::size_t done_ = 0;
};

}  // namespace

void StretchCutter::Cut(const char16_t* text, std::size_t size, std::size_t first, std::size_t last,
                        PhraseWriter& writer) {
  const DecidingFilter::View deciding_filter = index_.deciding_filter();
  // No phrase reaches across a barrier, so each stretch is cut on its own.
  std::size_t from = std::min(first, size);
  while (from > 0 && !index_.IsBarrier(text[from - 1])) --from;
  while (from <= last && from < size) {
    std::size_t end = from;
    bool deciding = false;
    for (; end < size && !index_.IsBarrier(text[end]); ++end) {
      deciding = deciding || (end + 1 < size && deciding_filter.MayHold(text[end], text[end + 1]));
    }
    if (deciding) CutStretch(text, from, end, writer);
    from = end + 1;  // past the barrier
  }
}

void StretchCutter::CutStretch(const char16_t* text, std::size_t from, std::size_t end,
                               PhraseWriter& writer) {
  const std::size_t size = end - from;
  const char16_t* const stretch = text + from;
  if (choices_.size() < size) choices_.resize(size);
  // Sums of up to 2^16 per unit: 64 bits hold any stretch.
  std::uint64_t best[kRing];
  best[size % kRing] = 0;
  for (std::size_t i = size; i-- > 0;) {
    if (i >= kAhead) index_.Prefetch(stretch[i - kAhead], stretch[i - kAhead + 1]);
    std::uint64_t least = index_.CharacterCost(stretch[i]) + best[(i + 1) % kRing];
    std::uint8_t choice = 1;
    if (i + 1 < size && index_.MayStartPhrase(stretch[i], stretch[i + 1])) {
      index_.ForEachPhraseAt(
          stretch + i, size - i, [&](std::size_t length, std::uint16_t cost, bool deciding) {
            const std::uint64_t total = cost + best[(i + length) % kRing];
            // Shortest first: a longer piece of the same cost wins.
            if (total > least) return;
            least = total;
            choice = static_cast<std::uint8_t>(length | (deciding ? kDeciding : 0));
          });
    }
    best[i % kRing] = least;
    choices_[i] = choice;
  }
  for (std::size_t i = 0; i < size;) {
    const std::size_t length = choices_[i] & kLength;
    if ((choices_[i] & kDeciding) != 0) {
      writer.Write(from + i, length, index_.TargetOf(stretch + i, length));
    }
    i += length;
  }
}

void MapToTraditional(const MappingIndex& index, const char16_t* text, std::size_t size,
                      char16_t* out) {
  OutputWriter writer(index, text, out);
  if (size > 0) StretchCutter(index).Cut(text, size, 0, size - 1, writer);
  writer.CharactersUpTo(size);
}

void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out) {
  MapToTraditional(MappingIndex::Get(), text, size, out);
}

}  // namespace nls::s2t

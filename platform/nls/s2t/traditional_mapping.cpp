#include "nls/s2t/traditional_mapping.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "nls/s2t/mapping_index.h"

namespace nls::s2t {
namespace {

// Positions are looked at in blocks of 64, one bit each.
constexpr std::size_t kBlock = 64;

// A bit for each of the `count` positions at `text` whose first two units may
// begin a phrase; `size` units are readable there. Without a branch on the
// units: whether a position qualifies is as good as random, and a
// mispredicted jump costs more than asking every position.
std::uint64_t PhraseCandidates(const MappingIndex& index, const char16_t* text, std::size_t count,
                               std::size_t size) {
  // The last readable unit has no second unit after it.
  const std::size_t pairs = std::min(count, size - 1);
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < pairs; ++k) {
    bits |= static_cast<std::uint64_t>(index.MayStartPhrase(text[k], text[k + 1])) << k;
  }
  return bits;
}

// Bits of `bits` (positions block, block + 1, ...) at or past position `from`.
std::uint64_t BitsFrom(std::uint64_t bits, std::size_t block, std::size_t from) {
  if (from <= block) return bits;
  const std::size_t skip = from - block;
  return skip >= kBlock ? 0 : bits & (~std::uint64_t{0} << skip);
}

}  // namespace

namespace {

// The longest-match walk over text[from, ...) until a position at or past
// `limit` that no phrase covers; appends the phrases it takes and returns that
// position. `from` must be a position that no phrase covers from before it.
std::size_t TakePhrases(const MappingIndex& index, const char16_t* text, std::size_t size,
                        std::size_t from, std::size_t limit, TakenPhrase* phrases,
                        std::size_t& count) {
  std::size_t next = from;  // no phrase starts before this: the last one covers it
  for (std::size_t block = from; block < limit; block += kBlock) {
    std::uint64_t candidates = BitsFrom(
        PhraseCandidates(index, text + block, std::min(kBlock, limit - block), size - block), block,
        next);
    while (candidates != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(candidates));
      const PhraseMatch phrase = index.LongestPhraseAt(text + at, size - at);
      if (phrase.length == 0) {
        candidates &= candidates - 1;
        continue;
      }
      phrases[count++] = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(phrase.length),
                          phrase.target};
      next = at + phrase.length;
      candidates = BitsFrom(candidates, block, next);
    }
  }
  return std::max(next, limit);
}

}  // namespace

// The text falls into stretches between barriers, units that no phrase holds:
// no phrase reaches across one, so each stretch maps on its own. Most
// stretches hold no deciding phrase, one whose target differs from what the
// character table gives; whatever phrases such a stretch takes, the character
// table gives the same units, and the walk can leave it alone.
FoundPhrases FindPhrases(const char16_t* text, std::size_t size, std::size_t stop,
                         TakenPhrase* phrases) {
  const MappingIndex& index = MappingIndex::Get();
  const DecidingFilter deciding_filter = index.deciding_filter();
  std::size_t count = 0;
  for (std::size_t from = 0; from < stop;) {
    std::size_t end = from;  // of the stretch
    // Past the last position where a deciding phrase may begin, any phrase
    // the walk would take gives what the character table gives.
    std::size_t deciding_end = from;
    for (; end < size && !index.IsBarrier(text[end]); ++end) {
      const bool deciding = end + 1 < size && deciding_filter.MayStart(text[end], text[end + 1]);
      deciding_end = deciding ? end + 1 : deciding_end;
    }
    if (end > stop) {
      // The stretch that runs past `stop` is walked to it, whatever it holds:
      // the next piece must start where no phrase covers.
      return {TakePhrases(index, text, size, from, stop, phrases, count), count};
    }
    if (deciding_end > from) TakePhrases(index, text, size, from, deciding_end, phrases, count);
    from = end + 1;  // past the barrier
  }
  return {stop, count};
}

FoundPhrases FindDecidingPhrases(const char16_t* text, std::size_t size, std::size_t first,
                                 std::size_t last, TakenPhrase* phrases) {
  const MappingIndex& index = MappingIndex::Get();
  // No phrase reaches across a barrier, so the walk may start after one.
  std::size_t from = first;
  while (from > 0 && !index.IsBarrier(text[from - 1])) --from;
  std::size_t count = 0;
  TakePhrases(index, text, size, from, last + 1, phrases, count);
  return {size, count};
}

void MapToTraditional(const char16_t* text, std::size_t size, char16_t* out) {
  const MappingIndex& index = MappingIndex::Get();
  constexpr std::size_t kPiece = 4096;
  std::vector<TakenPhrase> phrases(kPiece / 2 + 1);
  for (std::size_t done = 0; done < size;) {
    const FoundPhrases found =
        FindPhrases(text + done, size - done, std::min(kPiece, size - done), phrases.data());
    // In place too: the phrases are found before any unit of the piece is written,
    // and later pieces read only units past it.
    for (std::size_t i = done; i < done + found.end; ++i) out[i] = index.Character(text[i]);
    for (std::size_t p = 0; p < found.count; ++p) {
      std::copy_n(phrases[p].target, phrases[p].length, out + done + phrases[p].at);
    }
    done += found.end;
  }
}

std::size_t LongestPhrase() { return MappingIndex::Get().longest_phrase(); }

}  // namespace nls::s2t

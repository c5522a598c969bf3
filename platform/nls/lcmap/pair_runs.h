// SPDX-License-Identifier: GPL-3.0-or-later
// The mapping of code page 936 text a run of pairs at a time, over an output
// that says how each mapped pair is written: as its Traditional pair, for the
// mapping itself, or as the Big5 of that pair or its UTF-8, for a pass that
// converts as it maps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "nls/ascii_runs.h"
#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/s2t/mapping_index.h"
#include "nls/lcmap/s2t/traditional_mapping.h"
#include "nls/lcmap/traditional_pairs.h"

namespace nls::detail {

// An output, copied into the loops as a plain value (a byte store may alias
// anything kept in memory), has:
//   kPairBytes: how many bytes it writes for each pair;
//   void Pair(const TraditionalPairs::Entry& entry, char* dest): those bytes
//     for a pair that takes its character's form;
//   void Code(std::uint16_t code, char* dest): those bytes for the pair
//     lead << 8 | trail that a phrase rewrites it to;
//   bool Other(unsigned char byte, char* dest): one byte for a byte outside
//     every pair, or false to stop;
//   bool Stopped() const: whether the pass gives up, leaving the rest unwritten.

// Runs of pairs are decoded a piece of this many units at a time, so that the
// scratch buffers stay small and in cache; a stretch between barriers that
// outgrows it makes it grow, since its cut depends on the whole of it.
inline constexpr std::size_t kPieceUnits = 4096;

// Maps runs of pairs. Every pair first takes its character's form; the
// deciding phrases of a run's cut then overwrite theirs. Phrases never reach
// across the bytes between two runs: those are ASCII or broken, and no phrase
// holds them.
template <typename Output>
class RunMapper final : public s2t::PhraseWriter {
 public:
  RunMapper(const GbkPairs& pairs, const TraditionalPairs& traditional, Output output)
      : pairs_(pairs),
        traditional_(traditional.view()),
        index_(s2t::MappingIndex::Get()),
        cutter_(index_),
        output_(output),
        units_(kPieceUnits) {}

  // Maps the run of pairs at `p` (before `last`, the source's last byte) to
  // `dest`; returns where it ends.
  const unsigned char* MapRun(const unsigned char* p, const unsigned char* last, char* dest);

  void Write(std::size_t at, std::size_t length, const char16_t* target) override {
    for (std::size_t k = 0; k < length; ++k) {
      const unsigned char* const pair = first_pair_ + 2 * (at + k);
      output_.Code(pairs_.Rewritten(pair, target[k]), DestOf(pair));
    }
  }

  Output& output() { return output_; }

 private:
  struct Decoded {
    const unsigned char* end;
    // Where the pairs read may begin a deciding phrase: positions in units_
    // from the first to the last (first > last: nowhere).
    std::size_t first_deciding;
    std::size_t last_deciding;
  };
  Decoded Decode(const unsigned char* p, const unsigned char* last, std::size_t& filled);
  // Where the output of a pair of the run goes.
  char* DestOf(const unsigned char* pair) const {
    return run_dest_ + Output::kPairBytes * static_cast<std::size_t>((pair - run_) / 2);
  }

  const GbkPairs& pairs_;
  TraditionalPairs::View traditional_;
  const s2t::MappingIndex& index_;
  s2t::StretchCutter cutter_;
  Output output_;
  const unsigned char* run_ = nullptr;         // the run being mapped
  char* run_dest_ = nullptr;                   // and its output
  const unsigned char* first_pair_ = nullptr;  // where units_[0] was read
  std::vector<char16_t> units_;
};

// Reads the pairs at `p` into units_ from `filled` on, while room is left, and
// writes each pair's character form. Not inlined: the loop wants the registers.
template <typename Output>
[[gnu::noinline]] typename RunMapper<Output>::Decoded RunMapper<Output>::Decode(
    const unsigned char* p, const unsigned char* last, std::size_t& filled) {
  // Plain locals: the byte stores below may alias anything kept in memory.
  const TraditionalPairs::View traditional = traditional_;
  Output output = output_;
  char16_t* const units = units_.data();
  char* dest = DestOf(p);
  // A pair needs two bytes: none starts at the last one.
  const std::size_t room = 2 * (units_.size() - filled);
  const unsigned char* const end = static_cast<std::size_t>(last - p) < room ? last : p + room;
  std::size_t k = filled;
  // A piece that goes on from the last one begins with a pair of it.
  std::uint16_t previous = k > 0 ? GbkPairs::CodeOf(p - 2) : 0;
  // The least and the greatest k whose pair passes the filter together with
  // the pair before it, so that a deciding phrase may begin at k - 1. A
  // piece's first pair may have none before it; it adds at most position 0.
  constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t first_second = kNone, last_second = 0;
  for (; p < end; p += 2) {
    const std::uint16_t code = GbkPairs::CodeOf(p);
    const TraditionalPairs::Entry* const entry = traditional.AtCode(code);
    if (entry == nullptr) break;
    const bool deciding = traditional.MayStartDeciding(previous, code);
    first_second = std::min(first_second, deciding ? k : kNone);
    last_second = deciding ? k : last_second;
    units[k++] = entry->unit;
    output.Pair(*entry, dest);
    dest += Output::kPairBytes;
    previous = code;
  }
  output_ = output;
  filled = k;
  if (first_second == kNone) return {p, 1, 0};
  return {p, first_second - (first_second > 0 ? 1 : 0), last_second - (last_second > 0 ? 1 : 0)};
}

template <typename Output>
const unsigned char* RunMapper<Output>::MapRun(const unsigned char* p, const unsigned char* last,
                                               char* dest) {
  run_ = p;
  run_dest_ = dest;
  first_pair_ = p;
  std::size_t filled = 0;
  // Where a deciding phrase may begin among units_[0, filled): from `first` to
  // `last_deciding` (first > last_deciding: nowhere).
  std::size_t first = 1, last_deciding = 0;
  for (;;) {
    const Decoded decoded = Decode(p, last, filled);
    p = decoded.end;
    // Given up: nothing more is wanted of this text.
    if (output_.Stopped()) return p;
    if (decoded.first_deciding <= decoded.last_deciding) {
      first =
          first > last_deciding ? decoded.first_deciding : std::min(first, decoded.first_deciding);
      last_deciding = decoded.last_deciding;
    }
    // The run ends where a pair is missing, or with the text: a run that
    // fills units_ up to the text's last byte has nothing more to read.
    const bool run_ends = filled < units_.size() || p >= last;
    // units_[0, done) are cut now; the stretch that may go on past them waits.
    std::size_t done = filled;
    if (!run_ends) {
      while (done > 0 && !index_.IsBarrier(units_[done - 1])) --done;
      if (done == 0) {
        units_.resize(2 * units_.size());
        continue;
      }
    }
    // Without a phrase that decides otherwise, the characters are the mapping.
    if (first <= last_deciding && first < done) {
      cutter_.Cut(units_.data(), done, first, std::min(last_deciding, done - 1), *this);
    }
    if (run_ends) return p;
    if (last_deciding >= done) {
      first = std::max(first, done) - done;
      last_deciding -= done;
    } else {
      first = 1;
      last_deciding = 0;
    }
    std::memmove(units_.data(), units_.data() + done, (filled - done) * sizeof(char16_t));
    filled -= done;
    first_pair_ += 2 * done;
  }
}

struct MappedRuns {
  std::size_t read;     // the length, or where the output gave up
  std::size_t written;  // what it wrote for src[0, read)
};

// Maps src[0, length) into `dest` through `output`: each byte is written
// once, not copied first and overwritten; ASCII as it is, other bytes outside
// pairs as the output says, pairs by the runs' mapping. Where the output
// gives up, `read` is the offset of the byte outside pairs, or of the start of
// the run, that it stopped at, and what lies before is written.
template <typename Output>
MappedRuns MapPairRuns(const GbkPairs& pairs, const TraditionalPairs& traditional, const char* src,
                       std::size_t length, char* dest, Output output) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(src);
  const auto* const end = begin + length;
  const unsigned char* const last = end - 1;
  RunMapper<Output> mapper(pairs, traditional, output);
  const unsigned char* p = begin;
  char* o = dest;
  const auto stopped = [&] {
    return MappedRuns{static_cast<std::size_t>(p - begin), static_cast<std::size_t>(o - dest)};
  };
  while (p < end) {
    if (*p < 0x80) {
      const std::size_t run = AsciiRunLength(p, static_cast<std::size_t>(end - p));
      std::memcpy(o, p, run);
      p += run;
      o += run;
    } else if (p < last && traditional.At(p) != nullptr) {
      const unsigned char* const run_end = mapper.MapRun(p, last, o);
      if (mapper.output().Stopped()) return stopped();
      o += Output::kPairBytes * static_cast<std::size_t>((run_end - p) / 2);
      p = run_end;
    } else {
      if (!mapper.output().Other(*p, o)) return stopped();
      ++p;
      ++o;
    }
  }
  return stopped();
}

// Where the run of pairs at `p` ends, as the mapping reads it (before `last`,
// the source's last byte).
inline const unsigned char* EndOfPairRun(const TraditionalPairs& traditional,
                                         const unsigned char* p, const unsigned char* last) {
  while (p < last && traditional.At(p) != nullptr) p += 2;
  return p;
}

}  // namespace nls::detail

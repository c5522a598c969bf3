// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_text.h"

#include "nls/ascii_runs.h"
#include "nls/utf8.h"

namespace s2big5 {
namespace {

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Whether the `left` bytes at `p`, ill-formed as they stand, are the start of
// some well-formed sequence: every lead takes 0x80 or 0xBF as its next byte.
bool CutShort(const unsigned char* p, std::size_t left) {
  static constexpr unsigned char kFillers[] = {0x80, 0xBF};
  for (const unsigned char filler : kFillers) {
    unsigned char sequence[4] = {filler, filler, filler, filler};
    for (std::size_t i = 0; i < left && i < 4; ++i) sequence[i] = p[i];
    if (nls::ReadUtf8Sequence(sequence, sequence + 4).well_formed) return true;
  }
  return false;
}

}  // namespace

InvalidBytes FindInvalidUtf8(std::string_view text) {
  const unsigned char* const begin = Bytes(text);
  const unsigned char* const end = begin + text.size();
  InvalidBytes invalid;
  for (const unsigned char* p = begin; p < end;) {
    p += nls::AsciiRunLength(p, static_cast<std::size_t>(end - p));
    if (p == end) break;
    const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
    if (!sequence.well_formed) {
      if (invalid.count == 0) invalid.first = static_cast<std::size_t>(p - begin);
      invalid.count += sequence.length;
      ++invalid.parts;
    }
    p += sequence.length;
  }
  return invalid;
}

std::size_t CountUtf8Columns(std::string_view text) {
  const unsigned char* p = Bytes(text);
  const unsigned char* const end = p + text.size();
  std::size_t columns = 0;
  while (p < end) {
    const std::size_t run = nls::AsciiRunLength(p, static_cast<std::size_t>(end - p));
    columns += run;
    p += run;
    if (p == end) break;
    const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
    columns += sequence.well_formed ? 1 : sequence.length;
    p += sequence.length;
  }
  return columns;
}

std::size_t Utf8OffsetOfUnit(std::string_view text, std::size_t unit) {
  const unsigned char* const begin = Bytes(text);
  const unsigned char* const end = begin + text.size();
  const unsigned char* p = begin;
  std::size_t units = 0;
  while (p < end) {
    const nls::Utf8Sequence sequence = nls::ReadUtf8Sequence(p, end);
    units += sequence.Units();
    if (units > unit) break;
    p += sequence.length;
  }
  return static_cast<std::size_t>(p - begin);
}

CutPoints Utf8CutPoints(std::string_view text) {
  CutPoints cut;
  // Back from the end to the start of the last sequence (or an ASCII byte).
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) {
    cut.after_character = text.size();  // no sequence starts here: nothing to wait for
  } else {
    --start;
    const unsigned char* const p = Bytes(text) + start;
    const std::size_t left = text.size() - start;
    const nls::Utf8Sequence last = nls::ReadUtf8Sequence(p, p + left);
    // Cut short by the end, not ill-formed in itself: the rest may follow.
    const bool waits = !last.well_formed && last.length == left && CutShort(p, left);
    cut.after_character = waits ? start : text.size();
  }
  for (std::size_t i = text.size(); i > 0; --i) {
    if (static_cast<unsigned char>(text[i - 1]) < 0x80) {
      cut.after_ascii = i;
      break;
    }
  }
  return cut;
}

}  // namespace s2big5

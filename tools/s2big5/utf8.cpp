/*
 * Decodes and encodes UTF-8 by hand and answers questions of place about it: columns, byte
 * offsets, where a text may be cut. Everything that reads UTF-8 here goes through ReadSequence, so
 * decoding, counting and cutting agree on where an ill-formed part ends. The encoder works the
 * other way, from UTF-16 units. Nothing is kept between calls, and ill-formed input is replaced
 * and counted, not refused.
 */
#include "utf8.h"

#include <cstdint>

namespace s2big5 {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

struct Sequence {
  char32_t value;
  // At least 1 even when invalid, so that the loops stepping by it always move on.
  std::size_t length;  // bytes read
  bool valid;
};

// Reads the sequence at `p`; an ill-formed one reads as far as it was a prefix
// of some well-formed sequence (at least one byte).
Sequence ReadSequence(const unsigned char* p, const unsigned char* end) {
  // The caller must make sure that `p` is before `end`: the lead is read unchecked.
  const unsigned char lead = p[0];
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t value = 0;
  // The second byte's range depends on the lead: it rules out overlong forms,
  // surrogates and values past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    // E0 80 to E0 9F would spell values below 0x800, which fit in two bytes; ED A0 and up would
    // spell surrogates.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool in_range =
        p + i < end && p[i] >= (i == 1 ? low : 0x80) && p[i] <= (i == 1 ? high : 0xBF);
    // The byte that did not fit is left to be read afresh: E4 B8 41 gives an invalid part of
    // length 2, then the letter A.
    if (!in_range) return {0, i, false};
    value = value << 6 | (p[i] & 0x3Fu);
  }
  return {value, length, true};
}

}  // namespace

InvalidBytes DecodeUtf8(std::string_view text, std::u16string& out) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const unsigned char* p = begin;
  InvalidBytes invalid;
  while (p < end) {
    if (*p < 0x80) {
      out.push_back(*p++);
      continue;
    }
    const Sequence sequence = ReadSequence(p, end);
    if (!sequence.valid) {
      if (invalid.count == 0) invalid.first = static_cast<std::size_t>(p - begin);
      // Bytes are counted here and replacements in `parts`: E4 B8 cut short adds 2 to the one and
      // 1 to the other.
      invalid.count += sequence.length;
      ++invalid.parts;
      out.push_back(kReplacement);
    } else if (sequence.value < 0x10000) {
      out.push_back(static_cast<char16_t>(sequence.value));
    } else {
      // U+1F600 leaves F600 above the first plane: its top ten bits give D83D, its low ten DE00.
      const char32_t above = sequence.value - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
    }
    p += sequence.length;
  }
  return invalid;
}

std::size_t CountUtf8Columns(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  std::size_t columns = 0;
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      ++columns;
      continue;
    }
    const Sequence sequence = ReadSequence(p, end);
    columns += sequence.valid ? 1 : sequence.length;
    p += sequence.length;
  }
  return columns;
}

std::size_t Utf8OffsetOfUnit(std::string_view text, std::size_t unit) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const unsigned char* p = begin;
  std::size_t units = 0;
  while (p < end) {
    const Sequence sequence = ReadSequence(p, end);
    // Must match what DecodeUtf8 appends: an ill-formed part is one unit, however many bytes it
    // has. Both halves of a surrogate pair lead to the same offset, and a unit past the end gives
    // the text's size.
    units += sequence.valid && sequence.value >= 0x10000 ? 2 : 1;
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
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + start;
    const std::size_t left = text.size() - start;
    const Sequence last = ReadSequence(p, p + left);
    // More bytes could only help if the sequence was good right up to the end. The lead is tested
    // too, as a lone FF also reads as one invalid byte reaching the end, yet waiting would not
    // complete it.
    const bool cut_short = !last.valid && last.length == left && *p >= 0xC2 && *p <= 0xF4;
    cut.after_character = cut_short ? start : text.size();
  }
  // Without an ASCII byte, `after_ascii` keeps its initial value.
  for (std::size_t i = text.size(); i > 0; --i) {
    if (static_cast<unsigned char>(text[i - 1]) < 0x80) {
      cut.after_ascii = i;
      break;
    }
  }
  return cut;
}

void EncodeUtf8(std::u16string_view units, std::string& out) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t value = units[i];
    if (value < 0x80) {
      out.push_back(static_cast<char>(value));
      continue;
    }
    if (value >= 0xD800 && value <= 0xDFFF) {
      const bool pair = value <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                        units[i + 1] <= 0xDFFF;
      if (pair) {
        // Takes the low surrogate as well, so the loop does not meet it again; an unpaired one
        // leaves the next unit to its own turn.
        value = 0x10000 + ((value - 0xD800) << 10) + (units[++i] - 0xDC00u);
      } else {
        value = kReplacement;
      }
    }
    if (value < 0x800) {
      out.push_back(static_cast<char>(0xC0 | value >> 6));
    } else if (value < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | value >> 12));
      out.push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | value >> 18));
      out.push_back(static_cast<char>(0x80 | (value >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
    }
    // The last six bits end every form longer than one byte: U+4E2D becomes E4 B8, then AD here.
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

}  // namespace s2big5

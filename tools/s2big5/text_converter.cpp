#include "text_converter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "SimplifiedToBig5.h"
#include "code_page_facts.h"
#include "conversion_scan.h"
#include "encoding.h"
#include "gbk_text.h"
#include "nls/nls.h"
#include "utf8.h"

namespace s2big5 {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t block;
    std::memcpy(&block, text.data() + i, sizeof block);
    if ((block & kHighBits) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

std::uint64_t CountLineEnds(std::string_view text) {
  std::uint64_t lines = 0;
  for (;;) {
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string_view::npos) return lines;
    ++lines;
    text.remove_prefix(line_end + 1);
  }
}

std::size_t CountCharacters(std::string_view text, Encoding encoding) {
  if (encoding == Encoding::kGbk) return CountGbkCharacters(text, CodePageFacts::Get());
  return CountUtf8Columns(text);
}

// Where `text` ends when it begins at `start`: lines are counted by LF bytes,
// columns in characters.
Position After(Position start, std::string_view text, Encoding encoding) {
  const std::uint64_t lines = CountLineEnds(text);
  const std::size_t last_line_end = text.rfind('\n');
  // A byte after an LF always begins a character (see PieceReader).
  const std::string_view last_line =
      last_line_end == std::string_view::npos ? text : text.substr(last_line_end + 1);
  const std::uint64_t columns = CountCharacters(last_line, encoding);
  return {start.line + lines, (lines == 0 ? start.column : 1) + columns};
}

}  // namespace

void TextConverter::Convert(std::string_view piece, std::string& out) {
  // A byte order mark, as Windows editors begin UTF-8 files with, is no text.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!started_ && from_ == Encoding::kUtf8 && piece.starts_with(kByteOrderMark)) {
    piece.remove_prefix(kByteOrderMark.size());
  }
  started_ = true;
  // A NUL is data: it is written through, and the text on each side of it is
  // converted as the conversion converts a text up to its NUL.
  for (;;) {
    const std::size_t nul = piece.find('\0');
    ConvertSegment(piece.substr(0, nul), out);
    if (nul == std::string_view::npos) return;
    out.push_back('\0');
    Advance(piece.substr(nul, 1));
    piece.remove_prefix(nul + 1);
  }
}

void TextConverter::ConvertSegment(std::string_view segment, std::string& out) {
  if (segment.empty()) return;
  std::string rewritten;
  std::string_view gbk = segment;
  InvalidBytes invalid;
  if (from_ == Encoding::kUtf8) {
    gbk = rewritten = ToGbk(segment);
  } else {
    invalid = ReplaceLoneLeads(segment, rewritten, CodePageFacts::Get());
    if (invalid.count != 0) gbk = rewritten;  // of the same length: offsets hold
  }
  rtl::NarrowString big5;
  SimplifiedToBig5(gbk, big5);
  // Every character gives at least one byte: an empty result is a pass that failed.
  if (big5.empty()) FailConversion();
  ConversionScan scan;
  if (!IsAscii(gbk)) scan = ScanConversion(gbk, big5);
  // (Text from UTF-8 was written by the code page itself: it has none.)
  invalid.count += scan.invalid.count;
  invalid.first = std::min(invalid.first, scan.invalid.first);
  if (invalid.count != 0) Note(replacements_.invalid, invalid.count, segment, invalid.first);
  if (scan.lost.count != 0) {
    // Each character of the code page 936 text is one UTF-16 unit of the input.
    const std::size_t offset = from_ == Encoding::kGbk ? scan.lost.first_offset
                                                       : Utf8OffsetOfUnit(segment, scan.lost.first);
    Note(replacements_.not_in_big5, scan.lost.count, segment, offset);
  }
  if (to_ == Encoding::kBig5) {
    if (out.empty()) {
      out.swap(big5);
    } else {
      out += big5;
    }
  } else {
    Widen(kBig5CodePage, big5, units_);
    EncodeUtf8(units_, out);
  }
  Advance(segment);
}

std::string TextConverter::ToGbk(std::string_view segment) {
  std::u16string units;
  units.reserve(segment.size());
  const InvalidBytes invalid = DecodeUtf8(segment, units);
  if (invalid.count != 0) Note(replacements_.invalid, invalid.count, segment, invalid.first);
  if (!IsAscii(segment)) {
    const CodePageFacts& facts = CodePageFacts::Get();
    // U+FFFD stands for invalid bytes, already counted; a pair of surrogates
    // is one character.
    std::uint64_t lacking = 0;
    std::size_t first = std::u16string::npos;
    for (std::size_t i = 0; i < units.size(); ++i) {
      const char16_t unit = units[i];
      if (facts.GbkHolds(unit) || unit == u'\uFFFD' || (unit >= 0xDC00 && unit <= 0xDFFF)) {
        continue;
      }
      ++lacking;
      first = std::min(first, i);
    }
    if (lacking != 0) {
      Note(replacements_.not_in_gbk, lacking, segment, Utf8OffsetOfUnit(segment, first));
    }
  }
  const int size = nls::WideCharToMultiByte(
      kGbkCodePage, 0, units.data(), static_cast<int>(units.size()), nullptr, 0, nullptr, nullptr);
  if (size == 0) FailConversion();
  std::string gbk(static_cast<std::size_t>(size), '\0');
  if (nls::WideCharToMultiByte(kGbkCodePage, 0, units.data(), static_cast<int>(units.size()),
                               gbk.data(), size, nullptr, nullptr) == 0) {
    FailConversion();
  }
  return gbk;
}

void TextConverter::Note(Replaced& replaced, std::uint64_t count, std::string_view segment,
                         std::size_t offset) const {
  if (replaced.count == 0) replaced.first = After(at_, segment.substr(0, offset), from_);
  replaced.count += count;
}

void TextConverter::Advance(std::string_view text) { at_ = After(at_, text, from_); }

}  // namespace s2big5

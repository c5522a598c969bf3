// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_position.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "code_page_facts.h"
#include "gbk_text.h"
#include "utf8_text.h"

namespace s2big5 {

std::uint64_t CountLineEnds(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kLineEnds = 0x0A0A0A0A0A0A0A0Au;
  constexpr std::uint64_t kByteLanes = 0x00FF00FF00FF00FFu;
  std::uint64_t count = 0;
  while (end - p >= 8) {
    // Counted in the eight bytes' own lanes, for as many blocks as a byte can count.
    const auto blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 8, 255);
    std::uint64_t lanes = 0;
    for (std::size_t i = 0; i < blocks; ++i, p += 8) {
      std::uint64_t block;
      std::memcpy(&block, p, sizeof block);
      const std::uint64_t x = block ^ kLineEnds;
      // The top bit of each byte that was an LF, and no other bit: adding 7F
      // to a byte's low seven bits carries into its top bit, never beyond.
      lanes += ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;
    }
    const std::uint64_t pairs = (lanes & kByteLanes) + (lanes >> 8 & kByteLanes);
    count += (pairs * 0x0001000100010001u) >> 48;
  }
  return count + static_cast<std::uint64_t>(std::count(p, end, '\n'));
}

Span SpanOf(std::string_view text, Encoding encoding) {
  Span span;
  // Over every piece while a replacement's first place may still come.
  span.lines = CountLineEnds(text);
  // A byte after an LF always begins a character (see PieceReader).
  const std::size_t last_line_end = text.rfind('\n');
  if (last_line_end != std::string_view::npos) text.remove_prefix(last_line_end + 1);
  span.columns = encoding == Encoding::kUtf8 ? CountUtf8Columns(text)
                                             : CountGbkCharacters(text, CodePageFacts::Get());
  return span;
}

}  // namespace s2big5

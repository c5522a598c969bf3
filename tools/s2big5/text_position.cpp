// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_position.h"

#include <algorithm>

#include "code_page_facts.h"
#include "gbk_text.h"
#include "utf8_text.h"

namespace s2big5 {

Span SpanOf(std::string_view text, Encoding encoding) {
  Span span;
  span.lines = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  // A byte after an LF always begins a character (see PieceReader).
  const std::size_t last_line_end = text.rfind('\n');
  if (last_line_end != std::string_view::npos) text.remove_prefix(last_line_end + 1);
  span.columns = encoding == Encoding::kUtf8 ? CountUtf8Columns(text)
                                             : CountGbkCharacters(text, CodePageFacts::Get());
  return span;
}

}  // namespace s2big5

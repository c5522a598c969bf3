// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_output.h"

#include <string.h>  // memrchr

#include "big5_to_utf8.h"
#include "code_page_text.h"
#include "nls/nls.h"

namespace s2big5 {
// Appends Big5 text as UTF-8 piece by piece: through the table and `bytes_` when there is one,
// otherwise through UTF-16 in `units_`. Both routes loop until the input is used up. A step that
// reads nothing throws, and pieces appended before it stay in `out`.
void Utf8Output::Append(std::string_view big5, std::string& out) {
  const Big5ToUtf8* const table =
      route_ == Utf8Route::kTables ? Big5ToUtf8::Get(big5.size() >= kTablesWorthBuilding) : nullptr;
  if (table == nullptr) {
    AppendThroughUnits(big5, out);
    return;
  }
  char* const bytes = bytes_.Get(Big5ToUtf8::CapacityFor(kUtf8Stretch));
  while (!big5.empty()) {
    std::size_t written = 0;
    const std::size_t read = table->Convert(big5.data(), big5.size(), kUtf8Stretch, bytes, written);
    if (read == 0) FailConversion();
    out.append(bytes, written);
    big5.remove_prefix(read);
  }
}

void Utf8Output::AppendThroughUnits(std::string_view big5, std::string& out) {
  // A line at a time where lines are short. An LF is no Big5 trail: a
  // character begins after it.
  for (std::string_view rest = big5; !rest.empty();) {
    std::size_t take = rest.size();
    if (take > kUtf8Stretch) {
      const void* const line_end = memrchr(rest.data(), '\n', kUtf8Stretch);
      // With 100,000 bytes left and the window's last LF at offset 65,000, 65,001 bytes are taken.
      // Without an LF the whole rest goes at once, since a cut elsewhere could split a two-byte
      // character.
      if (line_end != nullptr) {
        take = static_cast<std::size_t>(static_cast<const char*>(line_end) - rest.data()) + 1;
      }
    }
    const int read = WidenInto(nls::kBig5CodePage, 0, rest.substr(0, take), units_);
    if (read == 0) FailConversion();
    AppendNarrowed(nls::CP_UTF8, std::u16string_view(units_.data(), static_cast<std::size_t>(read)),
                   out);
    rest.remove_prefix(take);
  }
}

}  // namespace s2big5

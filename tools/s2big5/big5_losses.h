// The characters that Big5 lacks in the conversion of a code page 936 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace s2big5 {

struct Big5Losses {
  std::uint64_t count = 0;
  std::size_t first = 0;  // the first one's index among the text's characters
};

// From `gbk` (no NUL in it), `source`, its UTF-16 form, and `big5`,
// SimplifiedToBig5's result for it. Throws ConversionFailure.
Big5Losses FindBig5Losses(const std::string& gbk, std::u16string_view source,
                          const std::string& big5);

// The same from the mapped text itself: maps `gbk` once more.
Big5Losses FindBig5LossesByMapping(const std::string& gbk);

}  // namespace s2big5

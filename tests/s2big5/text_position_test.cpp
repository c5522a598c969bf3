// SPDX-License-Identifier: GPL-3.0-or-later
// The count of line ends that places replacements, against a plain count.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "text_position.h"

namespace s2big5 {
namespace {

TEST(TextPosition, LineEndsCountedEightAtATimeEqualAPlainCount) {
  std::mt19937 random(18);
  // Bytes near LF in value, and LF with its top bit set, which must not count.
  const std::string alphabet = std::string("\n\x0B\x09\x8A\x0A\xFF", 6) + std::string(1, '\0');
  struct Case {
    const char* what;
    std::size_t size;
    char only;  // every byte this one, or 0 for random bytes
  };
  const Case cases[] = {
      {"empty", 0, 0},
      {"shorter than a block", 7, 0},
      {"blocks and a tail", 1003, 0},
      // 255 blocks fill a byte lane; more must start the lanes again.
      {"more blocks than a lane counts", 8 * 255 + 8 * 3 + 5, 0},
      {"only line ends, a full lane", 8 * 255, '\n'},
      {"only line ends, past a full lane", 8 * 600 + 3, '\n'},
  };
  for (const Case& c : cases) {
    std::string text(c.size + 8, c.only);
    if (c.only == 0) {
      for (char& byte : text) byte = alphabet[random() % alphabet.size()];
    }
    // At every alignment of the text's start.
    for (std::size_t start = 0; start < 8; ++start) {
      const std::string_view view = std::string_view(text).substr(start, c.size);
      EXPECT_EQ(CountLineEnds(view),
                static_cast<std::uint64_t>(std::count(view.begin(), view.end(), '\n')))
          << c.what << ", from " << start;
    }
  }
}

}  // namespace
}  // namespace s2big5

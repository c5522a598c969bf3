// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/transcode/map_gbk_to_big5.h"

namespace nls {

// Maps in one pass through the table's pairs, provided ASCII needs no conversion.
MappedPlainly MapGbkToBig5(const char* gbk, std::size_t size, char* out,
                           const GbkToBig5& one_pass) {
  // PlainPairs vouches for pairs alone, so otherwise nothing is written and the two steps take
  // everything.
  if (!one_pass.WritesAsciiAsItself()) return {0, 0, size};
  return MapGbkPlainly(gbk, size, out, one_pass.plain_pairs());
}

}  // namespace nls

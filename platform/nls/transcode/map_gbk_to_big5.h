// SPDX-License-Identifier: GPL-3.0-or-later
// The Traditional mapping of code page 936 text written straight in Big5, in
// the one pass that maps it, for the runs of text where that is all the
// conversion does: the bytes that LCMapStringA's mapping followed by
// GbkToBig5::Convert write, without the mapped text between them.
#pragma once

#include <cstddef>

#include "nls/transcode/gbk_to_big5.h"

namespace nls {

struct MappedToBig5 {
  // out[0, plain) holds the Big5 of gbk[0, plain): ASCII and pairs, each of
  // whose characters comes out of the mapping as one that Big5 writes as
  // itself in two bytes. `plain` is the size when the whole text is so.
  std::size_t plain;
  // Where the text may go on in this pass: gbk[plain, resume) is a run of
  // pairs that the mapping maps on its own, and the two steps say what they
  // write and replace for it. `resume` is the size where what stopped the pass
  // was a byte outside pairs, or the mapping or a code page that cannot be used
  // at the moment (then `plain` is 0): the two steps take the rest.
  std::size_t resume;
};

// Writes to out[0, size) as above. May throw std::bad_alloc.
MappedToBig5 MapGbkToBig5(const char* gbk, std::size_t size, char* out, const GbkToBig5& one_pass);

}  // namespace nls

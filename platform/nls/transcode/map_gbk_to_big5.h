// SPDX-License-Identifier: GPL-3.0-or-later
// The Traditional mapping of code page 936 text written straight in Big5, in
// the one pass that maps it, for the runs of text where that is all the
// conversion does: the bytes that LCMapStringA's mapping followed by
// GbkToBig5::Convert write, without the mapped text between them.
#pragma once

#include <cstddef>

#include "nls/transcode/gbk_to_big5.h"
#include "nls/transcode/map_gbk_plainly.h"

namespace nls {

// MapGbkPlainly with GbkToBig5's pairs: `out` has room for `size` bytes, and
// `written` is always `plain`. May throw std::bad_alloc.
MappedPlainly MapGbkToBig5(const char* gbk, std::size_t size, char* out, const GbkToBig5& one_pass);

}  // namespace nls

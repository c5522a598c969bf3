// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase index as one block of bytes, which the build writes out
// (tools/s2t/write_s2t_index.cpp) and embeds in the program: a header of
// counts, then each array as it lies in memory, at an offset that is a
// multiple of 64. Read in place, it needs no copy and no relocation; it is
// only ever read by a program of the same build, so the byte order and the
// layout of the elements are the program's own.
#pragma once

#include <cstddef>
#include <string>

#include "nls/lcmap/s2t/mapping_index_arrays.h"

namespace nls::s2t {

// `arrays` as a block (the phrase text, the tables' own, is left out).
std::string MappingIndexBlob(const MappingIndexArrays& arrays);

// The arrays of a block that MappingIndexBlob wrote, over `phrase_text`;
// false when `blob` (which must be aligned to 64) is not such a block.
bool ReadMappingIndexBlob(const unsigned char* blob, std::size_t size, const char16_t* phrase_text,
                          MappingIndexArrays& arrays);

}  // namespace nls::s2t

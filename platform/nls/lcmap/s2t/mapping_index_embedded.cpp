// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in tables' index as the build wrote it out, embedded as it is
// in the program's read-only data: nothing is built or copied at start, and
// only the pages that a text reaches are ever read.
#include <cstdio>
#include <cstdlib>

#include "nls/lcmap/s2t/mapping_index.h"
#include "nls/lcmap/s2t/mapping_index_blob.h"

// The path of the block comes from the build (ZORVANE_S2T_INDEX_BLOB); the
// object file depends on it, so a new block is embedded when it changes.
asm(".pushsection .rodata.zorvane_s2t_index,\"a\",@progbits\n"
    ".balign 64\n"
    ".globl zorvane_s2t_index\n"
    ".hidden zorvane_s2t_index\n"
    "zorvane_s2t_index:\n"
    ".incbin \"" ZORVANE_S2T_INDEX_BLOB
    "\"\n"
    ".globl zorvane_s2t_index_end\n"
    ".hidden zorvane_s2t_index_end\n"
    "zorvane_s2t_index_end:\n"
    ".popsection\n");

extern "C" {
[[gnu::visibility("hidden")]] extern const unsigned char zorvane_s2t_index[];
[[gnu::visibility("hidden")]] extern const unsigned char zorvane_s2t_index_end[];
}

namespace nls::s2t {
namespace {

MappingIndexArrays EmbeddedArrays() {
  MappingIndexArrays arrays{};
  const auto size = static_cast<std::size_t>(zorvane_s2t_index_end - zorvane_s2t_index);
  if (!ReadMappingIndexBlob(zorvane_s2t_index, size, detail::CompiledTables().phrase_text,
                            arrays)) {
    // Written and read by the same build: only a build gone wrong gets here.
    std::fputs("nls: the embedded phrase index is damaged; rebuild the program\n", stderr);
    std::abort();
  }
  return arrays;
}

}  // namespace

const MappingIndex& MappingIndex::Get() {
  static const MappingIndex index(EmbeddedArrays());
  return index;
}

bool MappingIndex::IsPrebuilt() { return true; }

}  // namespace nls::s2t

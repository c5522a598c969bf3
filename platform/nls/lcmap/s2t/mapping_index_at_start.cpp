// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in tables' index, built on first use: for builds whose program
// would grow too much with the index as constant data (the 32-bit Windows exe),
// and for those that cannot run a tool of their own while they build.
#include "nls/lcmap/s2t/mapping_index.h"

namespace nls::s2t {

const MappingIndex& MappingIndex::Get() {
  static const MappingIndex index(detail::CompiledTables());
  return index;
}

bool MappingIndex::IsPrebuilt() { return false; }

}  // namespace nls::s2t

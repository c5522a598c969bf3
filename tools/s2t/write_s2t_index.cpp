// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the phrase index of the compiled-in Simplified-to-Traditional tables
// as a block of bytes (nls/lcmap/s2t/mapping_index_blob.h) that the build
// embeds in the nls library, so that a program that maps starts without
// building it. Runs at build time; the index is the one that MappingIndex
// builds from the tables at run time, by the same code.
//
// Usage: write_s2t_index <output>
#include <fstream>
#include <iostream>
#include <string>

#include "nls/lcmap/s2t/mapping_index.h"
#include "nls/lcmap/s2t/mapping_index_blob.h"
#include "nls/lcmap/s2t/tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_s2t_index <output>\n";
    return 2;
  }
  const nls::s2t::MappingIndex index(nls::s2t::detail::CompiledTables());
  const std::string blob = nls::s2t::MappingIndexBlob(index.arrays());
  std::ofstream out(argv[1], std::ios::binary);
  out << blob;
  out.close();
  if (!out) {
    std::cerr << "write_s2t_index: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}

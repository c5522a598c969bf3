// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: LCMapStringA on any bytes.
#include <cstdio>
#include <cstdlib>

#include "conversion_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = fuzz::CheckLCMapString(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "LCMapStringA: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: SimplifiedToBig5 on any bytes.
#include <cstdio>
#include <cstdlib>

#include "conversion_properties.h"

// Hands one input to the property check; a non-empty result is printed, then abort() makes
// libFuzzer record the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = fuzz::CheckSimplifiedToBig5(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "SimplifiedToBig5: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}

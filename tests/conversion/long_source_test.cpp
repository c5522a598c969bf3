// SPDX-License-Identifier: GPL-3.0-or-later
// A source whose capacities would not fit an int is refused as out of memory,
// never converted with a count that wrapped. It takes a gigabyte, so it runs
// only where the address space has room for it.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>

#include "SimplifiedToBig5.h"

namespace {

TEST(SimplifiedToBig5LongSource, ACapacityBeyondAnIntIsOutOfMemory) {
  // 2^30 bytes of ASCII: n = 2^30 + 1 units, so L = 2n does not fit an int.
  std::string source(std::size_t{1} << 30, 'a');
  std::string result = "previous result";
  EXPECT_THROW(SimplifiedToBig5(std::move(source), result), std::bad_alloc);
  EXPECT_EQ(result, "previous result");
}

}  // namespace

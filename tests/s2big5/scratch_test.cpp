// SPDX-License-Identifier: GPL-3.0-or-later
// The converters' buffers, which a piece that runs out of memory leaves to
// the next piece on the same thread.
#include <gtest/gtest.h>

#include <new>

#include "scratch.h"

namespace s2big5 {
namespace {

// An element that cannot be made while `refused` is set, as if the memory
// for it had run out.
struct Refusable {
  static inline bool refused = false;
  Refusable() {
    if (refused) throw std::bad_alloc();
  }
  int value;
};

TEST(Scratch, AfterAFailedGrowthTheNextRequestGetsRoom) {
  Scratch<Refusable> scratch;
  ASSERT_NE(scratch.Get(4), nullptr);
  Refusable::refused = true;
  EXPECT_THROW(scratch.Get(8), std::bad_alloc);
  Refusable::refused = false;
  // Smaller than the room lost: it must be had again, not the empty buffer.
  Refusable* const room = scratch.Get(2);
  ASSERT_NE(room, nullptr);
  room[0].value = 1;
  room[1].value = 2;
  EXPECT_EQ(room[0].value + room[1].value, 3);
}

}  // namespace
}  // namespace s2big5

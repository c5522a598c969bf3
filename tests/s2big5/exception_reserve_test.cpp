// SPDX-License-Identifier: GPL-3.0-or-later
// The block kept aside for throwing std::bad_alloc, given back where threads
// run out of memory at the same time.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "exception_reserve.h"

namespace s2big5 {
namespace {

TEST(ExceptionReserve, ThreadsRunningOutTogetherGiveTheBlockBackOnce) {
  // Many rounds: each gives the threads a fresh chance to meet in the handler,
  // where freeing the block twice would be caught by the sanitizers.
  for (int round = 0; round < 200; ++round) {
    ASSERT_TRUE(KeepExceptionReserve());
    ASSERT_EQ(std::get_new_handler(), &GiveBackExceptionReserve);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&go] {
        while (!go.load(std::memory_order_acquire)) {
        }
        GiveBackExceptionReserve();
      });
    }
    go.store(true, std::memory_order_release);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::get_new_handler(), nullptr);
  }
}

}  // namespace
}  // namespace s2big5

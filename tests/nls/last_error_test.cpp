// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "nls/nls.h"

namespace {

TEST(LastErrorTest, KeepsWhatWasSet) {
  nls::SetLastError(1234);
  EXPECT_EQ(nls::GetLastError(), 1234u);
  nls::SetLastError(nls::ERROR_SUCCESS);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_SUCCESS);
}

// The two threads take turns through spin-waits alone: thread creation and
// joining are system calls that may themselves change the last error.
TEST(LastErrorTest, EachThreadHasItsOwn) {
  std::atomic<int> step{0};
  const auto wait_for = [&](int value) {
    while (step.load() != value) {
    }
  };
  nls::DWORD seen_in_thread = 0;
  nls::DWORD seen_in_main = 0;
  std::thread other([&] {
    nls::MultiByteToWideChar(936, 0, "a", 0, nullptr, 0);  // fails: length 0
    step = 1;
    wait_for(2);
    seen_in_thread = nls::GetLastError();
    nls::SetLastError(33);
    step = 3;
  });
  wait_for(1);
  nls::SetLastError(11);
  step = 2;
  wait_for(3);
  seen_in_main = nls::GetLastError();
  other.join();
  EXPECT_EQ(seen_in_thread, nls::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(seen_in_main, 11u);
}

}  // namespace

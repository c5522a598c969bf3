// SPDX-License-Identifier: GPL-3.0-or-later
// The code page functions derive one-level tables on first use; an allocation
// that fails then is reported as Windows reports one: 0 and
// ERROR_NOT_ENOUGH_MEMORY. No other test of this program uses code pages 949
// and 1250, so their tables are first derived here, whatever the order.
#include <gtest/gtest.h>

#include <string>

#include "nls/nls.h"
#include "support/failing_allocations.h"

namespace {

TEST(OutOfMemory, DerivingATableReportsAFailedAllocationAndTheNextCallSucceeds) {
  // Longer than a block, so that both take the one-level tables.
  const std::u16string wide(100, u'a');
  const std::string narrow(100, 'a');
  std::u16string decoded(101, u'\0');
  {
    test_support::AllocationsFail failing;
    nls::SetLastError(0);
    EXPECT_EQ(nls::WideCharToMultiByte(1250, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY);
    nls::SetLastError(0);
    EXPECT_EQ(nls::MultiByteToWideChar(949, 0, narrow.c_str(), -1, decoded.data(), 101), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY);
  }
  EXPECT_EQ(nls::WideCharToMultiByte(1250, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr), 101);
  EXPECT_EQ(nls::MultiByteToWideChar(949, 0, narrow.c_str(), -1, decoded.data(), 101), 101);
  EXPECT_EQ(decoded, wide + u'\0');
}

}  // namespace

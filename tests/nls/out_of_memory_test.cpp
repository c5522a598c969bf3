// SPDX-License-Identifier: GPL-3.0-or-later
// An allocation that fails inside the national-language functions is reported
// as Windows reports one of its own: 0 and ERROR_NOT_ENOUGH_MEMORY, never an
// exception, and the next call succeeds. The failures are real ones: every
// operator new of this program fails while a test says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nls/nls.h"
#include "support/failing_allocations.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The input box's initial text in code page 936, and its mapped form.
const char kInitialText[] = "\xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5\r\n";
const Bytes kInitialMapped = {0xBA, 0x86, 0xF3, 0x77, 0xDE, 0x44, 0xB7,
                              0xB1, 0xF3, 0x77, 0x0D, 0x0A, 0x00};

TEST(OutOfMemory, TheMappingReportsAFailedAllocationAndWritesNoResult) {
  Bytes mapped(13, 0xA5);
  auto* dest = reinterpret_cast<char*>(mapped.data());
  {
    const int refused = test_support::RefusedAllocations();
    test_support::AllocationsFail failing;
    nls::SetLastError(0);
    EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, kInitialText, -1,
                                dest, 13),
              0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_GT(test_support::RefusedAllocations(), refused);
  }
  EXPECT_EQ(mapped, Bytes(13, 0));
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, kInitialText, -1,
                              dest, 13),
            13);
  EXPECT_EQ(mapped, kInitialMapped);
}

}  // namespace

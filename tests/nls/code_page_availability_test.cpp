// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "nls/nls.h"
#include "nls/testing.h"

namespace {

// Leaves every code page available again, whatever the test did.
class CodePageAvailabilityTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has left a test early, so a page that was switched off cannot fail
  // the tests after it. The list has to cover every page a test here switches, including whichever
  // one the thread code page resolves to.
  void TearDown() override {
    for (nls::UINT code_page :
         {936u, 950u, 1252u, nls::CP_UTF8, nls::ResolveCodePage(nls::CP_THREAD_ACP)}) {
      nls::testing::SetCodePageAvailable(code_page, true);
      nls::testing::SetCodePageOutOfMemory(code_page, false);
    }
  }
};

// UTF-8, which has no table, as well as a code page with one.
TEST_F(CodePageAvailabilityTest, WithdrawnCodePageFailsBothWays) {
  // Each failing call is tried both for sizing, with a null buffer and capacity 0, and for
  // writing, so a page must be refused even when there is nothing to write.
  for (nls::UINT code_page : {950u, nls::CP_UTF8}) {
    SCOPED_TRACE(code_page);
    nls::testing::SetCodePageAvailable(code_page, false);
    char16_t wide[4] = {u'\xAAAA', u'\xAAAA', u'\xAAAA', u'\xAAAA'};
    char bytes[4] = {'x', 'x', 'x', 'x'};
    // Resetting the last error before each checked call ties the code read afterwards to that call
    // and not to the one before it.
    nls::SetLastError(0);
    EXPECT_EQ(nls::MultiByteToWideChar(code_page, 0, "a", -1, nullptr, 0), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
    nls::SetLastError(0);
    EXPECT_EQ(nls::MultiByteToWideChar(code_page, 0, "a", -1, wide, 4), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(wide[0], u'\xAAAA');
    nls::SetLastError(0);
    EXPECT_EQ(nls::WideCharToMultiByte(code_page, 0, u"a", -1, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
    nls::SetLastError(0);
    EXPECT_EQ(nls::WideCharToMultiByte(code_page, 0, u"a", -1, bytes, 4, nullptr, nullptr), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(bytes[0], 'x');
    // Memory failure is switched on before the page is made available again, so the page is not
    // usable in between. The same call now has to fail with ERROR_NOT_ENOUGH_MEMORY instead of
    // ERROR_INVALID_PARAMETER, which keeps the two switches apart.
    nls::testing::SetCodePageOutOfMemory(code_page, true);
    nls::testing::SetCodePageAvailable(code_page, true);
    nls::SetLastError(0);
    EXPECT_EQ(nls::MultiByteToWideChar(code_page, 0, "a", -1, wide, 4), 0);
    EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(wide[0], u'\xAAAA');
    nls::testing::SetCodePageOutOfMemory(code_page, false);
  }
}

TEST_F(CodePageAvailabilityTest, OtherCodePagesStayAvailable) {
  nls::testing::SetCodePageAvailable(950, false);
  // A length of -1 counts the terminator, so "a" gives 2.
  EXPECT_EQ(nls::MultiByteToWideChar(936, 0, "a", -1, nullptr, 0), 2);
  EXPECT_EQ(nls::WideCharToMultiByte(1252, 0, u"a", -1, nullptr, 0, nullptr, nullptr), 2);
}

TEST_F(CodePageAvailabilityTest, WithdrawnCodePageFailsThroughThreadCodePage) {
  const nls::UINT thread_code_page = nls::ResolveCodePage(nls::CP_THREAD_ACP);
  // Shows that the alias works first; otherwise the 0 expected below could have another cause than
  // the withdrawal.
  ASSERT_EQ(nls::MultiByteToWideChar(nls::CP_THREAD_ACP, 0, "a", -1, nullptr, 0), 2);
  nls::testing::SetCodePageAvailable(thread_code_page, false);
  nls::SetLastError(0);
  EXPECT_EQ(nls::MultiByteToWideChar(nls::CP_THREAD_ACP, 0, "a", -1, nullptr, 0), 0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(nls::WideCharToMultiByte(nls::CP_THREAD_ACP, 0, u"a", -1, nullptr, 0, nullptr, nullptr),
            0);
  nls::testing::SetCodePageAvailable(thread_code_page, true);
}

// Out of memory, as Windows reports it: 0, ERROR_NOT_ENOUGH_MEMORY, nothing
// written; through CP_THREAD_ACP too; other code pages go on.
TEST_F(CodePageAvailabilityTest, CodePageOutOfMemoryFailsBothWaysAsWindowsReportsIt) {
  const nls::UINT thread_code_page = nls::ResolveCodePage(nls::CP_THREAD_ACP);
  nls::testing::SetCodePageOutOfMemory(950, true);
  nls::testing::SetCodePageOutOfMemory(thread_code_page, true);
  for (nls::UINT code_page : {950u, nls::CP_THREAD_ACP}) {
    char16_t wide[4] = {u'\xAAAA', u'\xAAAA', u'\xAAAA', u'\xAAAA'};
    char bytes[4] = {'x', 'x', 'x', 'x'};
    // Capacity 0 goes with a null buffer as a sizing call, 4 with a real one; both must fail
    // alike.
    for (int capacity : {0, 4}) {
      nls::SetLastError(0);
      EXPECT_EQ(
          nls::MultiByteToWideChar(code_page, 0, "a", -1, capacity ? wide : nullptr, capacity), 0);
      EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY) << code_page;
      nls::SetLastError(0);
      EXPECT_EQ(nls::WideCharToMultiByte(code_page, 0, u"a", -1, capacity ? bytes : nullptr,
                                         capacity, nullptr, nullptr),
                0);
      EXPECT_EQ(nls::GetLastError(), nls::ERROR_NOT_ENOUGH_MEMORY) << code_page;
    }
    EXPECT_EQ(wide[0], u'\xAAAA');
    EXPECT_EQ(bytes[0], 'x');
  }
  // If the thread code page is 1252, it was put out of memory above and would rightly give 0, so
  // the check that other pages go on is left out.
  if (thread_code_page != 1252) {
    EXPECT_EQ(nls::WideCharToMultiByte(1252, 0, u"a", -1, nullptr, 0, nullptr, nullptr), 2);
  }
  nls::testing::SetCodePageOutOfMemory(950, false);
  EXPECT_EQ(nls::MultiByteToWideChar(950, 0, "a", -1, nullptr, 0), 2);
}

TEST_F(CodePageAvailabilityTest, AvailableAgainAfterRestore) {
  // Withdrawing and restoring inside the test checks the switch itself, apart from TearDown.
  nls::testing::SetCodePageAvailable(936, false);
  nls::testing::SetCodePageAvailable(936, true);
  EXPECT_EQ(nls::MultiByteToWideChar(936, 0, "a", -1, nullptr, 0), 2);
}

}  // namespace

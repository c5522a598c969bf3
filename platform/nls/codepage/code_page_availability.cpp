// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/codepage/code_page_availability.h"

#include <atomic>
#include <mutex>
#include <set>

#include "nls/testing.h"

namespace nls {
namespace {

// Lets every conversion skip the lock while no test has set anything.
std::atomic<bool> any_withdrawn{false};

// A lock rather than thread-local state: a test withdraws a code page for
// every thread of the process, as a missing system table would.
std::mutex& WithdrawnLock() {
  static std::mutex lock;
  return lock;
}

std::set<UINT>& Withdrawn() {
  static std::set<UINT> code_pages;
  return code_pages;
}

std::set<UINT>& OutOfMemory() {
  static std::set<UINT> code_pages;
  return code_pages;
}

bool Contains(const std::set<UINT>& code_pages, UINT code_page) {
  if (!any_withdrawn.load(std::memory_order_acquire)) return false;
  std::lock_guard guard(WithdrawnLock());
  return code_pages.contains(code_page);
}

void Set(std::set<UINT>& code_pages, UINT code_page, bool member) {
  std::lock_guard guard(WithdrawnLock());
  if (member) {
    code_pages.insert(code_page);
  } else {
    code_pages.erase(code_page);
  }
  any_withdrawn.store(!Withdrawn().empty() || !OutOfMemory().empty(), std::memory_order_release);
}

}  // namespace

namespace detail {

bool AnyCodePageWithdrawn() { return any_withdrawn.load(std::memory_order_acquire); }

bool IsCodePageWithdrawn(UINT code_page) { return Contains(Withdrawn(), code_page); }

bool IsCodePageOutOfMemory(UINT code_page) { return Contains(OutOfMemory(), code_page); }

}  // namespace detail

namespace testing {

void SetCodePageAvailable(UINT code_page, bool available) {
  Set(Withdrawn(), code_page, !available);
}

void SetCodePageOutOfMemory(UINT code_page, bool out_of_memory) {
  Set(OutOfMemory(), code_page, out_of_memory);
}

}  // namespace testing
}  // namespace nls

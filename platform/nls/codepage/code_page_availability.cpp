#include "nls/codepage/code_page_availability.h"

#include <atomic>
#include <mutex>
#include <set>

#include "nls/testing.h"

namespace nls {
namespace {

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

// Lets every conversion skip the lock while no test has withdrawn anything.
std::atomic<bool> any_withdrawn{false};

}  // namespace

namespace detail {

bool AnyCodePageWithdrawn() { return any_withdrawn.load(std::memory_order_acquire); }

bool IsCodePageWithdrawn(UINT code_page) {
  if (!any_withdrawn.load(std::memory_order_acquire)) return false;
  std::lock_guard guard(WithdrawnLock());
  return Withdrawn().contains(code_page);
}

}  // namespace detail

namespace testing {

void SetCodePageAvailable(UINT code_page, bool available) {
  std::lock_guard guard(WithdrawnLock());
  if (available) {
    Withdrawn().erase(code_page);
  } else {
    Withdrawn().insert(code_page);
  }
  any_withdrawn.store(!Withdrawn().empty(), std::memory_order_release);
}

}  // namespace testing
}  // namespace nls

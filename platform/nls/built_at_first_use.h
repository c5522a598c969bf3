// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace nls {

// A table made by `Table::Build()` at its first use, then read by every thread
// without a lock. A build that fails is tried again at the next use, since a
// code page that fails now (out of memory, say) may not later; a table built
// whole but found unusable (its `usable_` false) is kept, and never handed out.
// `Table` makes this class a friend, so that only it constructs and builds the
// table.
template <class Table>
class BuiltAtFirstUse {
 public:
  // The table; null when its build failed, when it is unusable, or when
  // `build` is false and no call has built it yet. Throws what the build
  // throws (std::bad_alloc).
  const Table* Get(bool build = true) {
    const Table* const built = Built(build);
    return built != nullptr && built->usable_ ? built : nullptr;
  }

 private:
  const Table* Built(bool build) {
    const Table* built = ready_.load(std::memory_order_acquire);
    if (built != nullptr || !build) return built;
    std::lock_guard lock(building_);
    built = ready_.load(std::memory_order_relaxed);
    if (built == nullptr) {
      // On the heap: some tables are too large for a stack.
      std::unique_ptr<Table> made(new Table());
      if (!made->Build()) return nullptr;
      table_ = std::move(made);
      built = table_.get();
      ready_.store(built, std::memory_order_release);
    }
    return built;
  }

  std::mutex building_;
  std::unique_ptr<const Table> table_;
  std::atomic<const Table*> ready_{nullptr};
};

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
#include "exception_reserve.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace s2big5 {
namespace {

std::atomic<void*> reserve{nullptr};

}  // namespace

bool KeepExceptionReserve() {
  void* const block = std::malloc(64 << 10);
  if (block == nullptr) return false;
  std::free(reserve.exchange(block));
  std::set_new_handler(GiveBackExceptionReserve);
  return true;
}

void GiveBackExceptionReserve() {
  // Threads that run out together each take what is left: one takes the block.
  std::free(reserve.exchange(nullptr));
  std::set_new_handler(nullptr);
}

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
namespace {

// Replaces the program's global operator new and delete with malloc and free behind a switch that
// can refuse requests. The throwing and nothrow forms both pass through Allocate, which reads the
// switch and counts what it refuses; AllocateOrThrow only turns its null into std::bad_alloc.
// Switch and count are atomics shared by the whole program, so other threads are refused too.
std::atomic<bool> failing{false};
std::atomic<int> refused{0};

void* Allocate(std::size_t size) noexcept {
  if (failing.load(std::memory_order_relaxed)) {
    refused.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  // malloc(0) may return null, which would pass for a failure here, so an empty request asks for 1
  // byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void FailAllocations(bool fail) { failing.store(fail, std::memory_order_relaxed); }

int RefusedAllocations() { return refused.load(std::memory_order_relaxed); }

}  // namespace test_support

// The replaceable forms that our code and the standard library use; the
// aligned ones keep the library's own, which pair with its own deletes.
void* operator new(std::size_t size) { return test_support::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return test_support::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return test_support::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return test_support::Allocate(size);
}
// The deletes ignore the switch: a block obtained earlier can be freed while allocations fail.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

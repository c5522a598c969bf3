// SPDX-License-Identifier: GPL-3.0-or-later
#include "heap.h"

#include <cstdlib>
#include <cstring>

#include "rtl/out_of_memory.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace rtl {
namespace {

// Blocks this large are backed by huge pages where the system offers them on
// request: a fault per 2 MiB instead of per 4 KiB when the block is first written.
constexpr std::size_t kHugePageBlock = std::size_t{4} << 20;

void AdviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(__linux__)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
  // Only a hint: where it is refused the block is the same, in small pages.
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

class ProcessHeap final : public Heap {
 public:
  void* Allocate(std::size_t size) override { return std::malloc(size); }
  // Large blocks come straight from the system as zero pages: no clearing
  // pass, and pages never written are never touched.
  void* AllocateZeroed(std::size_t size) override {
    void* block = std::calloc(1, size);
    if (block != nullptr && size >= kHugePageBlock) AdviseHugePages(block, size);
    return block;
  }
  void Release(void* block) override { std::free(block); }
};

ProcessHeap process_heap;
Heap* current_heap = &process_heap;

}  // namespace

void* Heap::AllocateZeroed(std::size_t size) {
  void* block = Allocate(size);
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

void* AllocMem(std::size_t size) {
  if (size == 0) return nullptr;
  void* block = current_heap->AllocateZeroed(size);
  if (block == nullptr) OutOfMemoryError();
  return block;
}

void FreeMem(void* block) {
  if (block != nullptr) current_heap->Release(block);
}

Heap* SetHeap(Heap* heap) {
  Heap* previous = current_heap;
  current_heap = heap != nullptr ? heap : &process_heap;
  return previous == &process_heap ? nullptr : previous;
}

}  // namespace rtl

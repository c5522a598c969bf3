#include "heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace rtl {
namespace {

class ProcessHeap final : public Heap {
 public:
  void* Allocate(std::size_t size) override { return std::malloc(size); }
  void Release(void* block) override { std::free(block); }
};

ProcessHeap process_heap;
Heap* current_heap = &process_heap;

}  // namespace

void* AllocMem(std::size_t size) {
  if (size == 0) return nullptr;
  void* block = current_heap->Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  std::memset(block, 0, size);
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

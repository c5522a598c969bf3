// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime heap that scratch buffers come from. Tests replace it to watch
// requests and releases or to make a request fail.
#pragma once

#include <cstddef>

namespace rtl {

class Heap {
 public:
  virtual ~Heap() = default;
  // Returns a block of `size` bytes, or nullptr when the heap cannot satisfy it.
  virtual void* Allocate(std::size_t size) = 0;
  // Returns a zero-filled block of `size` bytes, or nullptr. By default an
  // Allocate whose block is then cleared; a heap that can hand out memory
  // already zeroed (fresh pages) overrides it to skip the clearing pass.
  virtual void* AllocateZeroed(std::size_t size);
  virtual void Release(void* block) = 0;
};

// A zero-filled block of `size` bytes; nullptr for a request of zero bytes.
// Throws std::bad_alloc when the heap cannot satisfy the request.
void* AllocMem(std::size_t size);

// Releases a block from AllocMem; a null block is ignored.
void FreeMem(void* block);

// Installs `heap` for every later AllocMem and FreeMem (nullptr restores the
// process heap) and returns the one it replaces.
Heap* SetHeap(Heap* heap);

}  // namespace rtl

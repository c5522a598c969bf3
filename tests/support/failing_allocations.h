// SPDX-License-Identifier: GPL-3.0-or-later
// Makes operator new fail on demand, so that an allocation failure deep
// inside a library call can be had for real. Linked into a test program, it
// replaces the global operator new and delete of the whole program.
#pragma once

namespace test_support {

// While failing, every operator new throws std::bad_alloc (the nothrow forms
// return null).
void FailAllocations(bool failing);

// The allocations refused since the program started.
int RefusedAllocations();

// Fails every allocation for its lifetime.
class AllocationsFail {
 public:
  AllocationsFail() { FailAllocations(true); }
  AllocationsFail(const AllocationsFail&) = delete;
  AllocationsFail& operator=(const AllocationsFail&) = delete;
  ~AllocationsFail() { FailAllocations(false); }
};

}  // namespace test_support

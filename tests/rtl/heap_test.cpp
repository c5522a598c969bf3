// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Hands out blocks pre-filled with 0xCD so that a missing zero-fill shows.
class DirtyHeap final : public rtl::Heap {
 public:
  void* Allocate(std::size_t size) override {
    ++allocations;
    void* block = std::malloc(size);
    std::memset(block, 0xCD, size);
    return block;
  }
  void Release(void* block) override {
    ++releases;
    std::free(block);
  }
  int allocations = 0;
  int releases = 0;
};

class ExhaustedHeap final : public rtl::Heap {
 public:
  void* Allocate(std::size_t) override { return nullptr; }
  void Release(void*) override { ADD_FAILURE() << "nothing was handed out"; }
};

class HeapTest : public ::testing::Test {
 protected:
  void TearDown() override { rtl::SetHeap(nullptr); }
};

TEST_F(HeapTest, BlocksAreZeroFilledOverTheirWholeSize) {
  DirtyHeap heap;
  rtl::SetHeap(&heap);
  for (std::size_t size : {1u, 2u, 3u, 17u, 4096u}) {
    auto* block = static_cast<unsigned char*>(rtl::AllocMem(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(block, block + size), std::vector<unsigned char>(size, 0))
        << "size " << size;
    rtl::FreeMem(block);
  }
  EXPECT_EQ(heap.allocations, 5);
  EXPECT_EQ(heap.releases, 5);
}

TEST_F(HeapTest, ZeroBytesGiveNoBlockAndNullIsIgnored) {
  DirtyHeap heap;
  rtl::SetHeap(&heap);
  EXPECT_EQ(rtl::AllocMem(0), nullptr);
  rtl::FreeMem(nullptr);
  EXPECT_EQ(heap.allocations, 0);
  EXPECT_EQ(heap.releases, 0);
}

TEST_F(HeapTest, AnExhaustedHeapRaisesOutOfMemory) {
  ExhaustedHeap heap;
  rtl::SetHeap(&heap);
  EXPECT_THROW(rtl::AllocMem(8), std::bad_alloc);
}

// A heap that hands out zeroed memory of its own is asked for it directly, and
// its block is returned as it is.
class PrezeroedHeap final : public rtl::Heap {
 public:
  void* Allocate(std::size_t) override {
    ADD_FAILURE() << "a zero-filled request went to Allocate";
    return nullptr;
  }
  void* AllocateZeroed(std::size_t size) override {
    requested.push_back(size);
    return std::calloc(1, size);
  }
  void Release(void* block) override {
    ++releases;
    std::free(block);
  }
  std::vector<std::size_t> requested;
  int releases = 0;
};

TEST_F(HeapTest, AZeroedAllocationPathSeesEveryRequestAndRelease) {
  PrezeroedHeap heap;
  rtl::SetHeap(&heap);
  void* small = rtl::AllocMem(3);
  void* large = rtl::AllocMem(std::size_t{1} << 20);
  EXPECT_EQ(rtl::AllocMem(0), nullptr);
  rtl::FreeMem(large);
  rtl::FreeMem(small);
  EXPECT_EQ(heap.requested, (std::vector<std::size_t>{3, std::size_t{1} << 20}));
  EXPECT_EQ(heap.releases, 2);
}

// The process heap's zeroed path: memory that was written and released, small
// blocks from the free lists and large ones from the system alike, comes back
// zero-filled over the whole block.
TEST_F(HeapTest, TheProcessHeapZeroFillsReusedMemory) {
  for (std::size_t size : {std::size_t{1}, std::size_t{24}, std::size_t{4096}, std::size_t{200000},
                           std::size_t{8} << 20}) {
    for (int round = 0; round < 2; ++round) {
      auto* block = static_cast<unsigned char*>(rtl::AllocMem(size));
      ASSERT_NE(block, nullptr);
      const std::vector<unsigned char> zeros(size, 0);
      EXPECT_EQ(std::memcmp(block, zeros.data(), size), 0) << "size " << size << " round " << round;
      std::memset(block, 0xCD, size);
      rtl::FreeMem(block);
    }
  }
}

TEST_F(HeapTest, SetHeapReturnsTheHeapItReplaces) {
  DirtyHeap first;
  DirtyHeap second;
  EXPECT_EQ(rtl::SetHeap(&first), nullptr);
  EXPECT_EQ(rtl::SetHeap(&second), &first);
  EXPECT_EQ(rtl::SetHeap(nullptr), &second);
}

}  // namespace

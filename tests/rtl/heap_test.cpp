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

TEST_F(HeapTest, SetHeapReturnsTheHeapItReplaces) {
  DirtyHeap first;
  DirtyHeap second;
  EXPECT_EQ(rtl::SetHeap(&first), nullptr);
  EXPECT_EQ(rtl::SetHeap(&second), &first);
  EXPECT_EQ(rtl::SetHeap(nullptr), &second);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "SimplifiedToBig5.h"
#include "nls/testing.h"
#include "rtl/heap.h"
#include "support/failing_allocations.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes of a UTF-16 buffer as it lies in memory, for comparing whole buffers.
Bytes UnitsAsBytes(const std::u16string& units) {
  Bytes bytes(units.size() * 2);
  if (!units.empty()) std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

Bytes Padded(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// Records every request and release, keeps each block's contents as they were
// when it was released, and guards each block with sentinel bytes so that a
// write past its end shows. Can be told to fail a request, or to run an action
// once a request is granted. Its own bookkeeping allocates, so it first ends
// any failing of allocations that an action began.
class RecordingHeap final : public rtl::Heap {
 public:
  static constexpr std::size_t kGuard = 32;
  static constexpr unsigned char kSentinel = 0xA5;

  struct Block {
    void* address;
    std::size_t size;
    Bytes at_release;
    bool released = false;
  };

  void* Allocate(std::size_t size) override {
    test_support::FailAllocations(false);
    requests.push_back(size);
    if (fail_request == static_cast<int>(requests.size())) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kGuard));
    std::memset(block, kSentinel, size + kGuard);
    blocks.push_back({block, size, {}, false});
    if (on_granted) on_granted(requests.size());
    return block;
  }

  void Release(void* address) override {
    test_support::FailAllocations(false);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      Block& block = blocks[i];
      if (block.address != address || block.released) continue;
      const auto* bytes = static_cast<const unsigned char*>(address);
      block.at_release.assign(bytes, bytes + block.size);
      for (std::size_t g = 0; g < kGuard; ++g) {
        EXPECT_EQ(bytes[block.size + g], kSentinel)
            << "write past block " << i << " of " << block.size << " bytes, at +" << g;
      }
      block.released = true;
      release_order.push_back(i);
      std::free(address);
      return;
    }
    ADD_FAILURE() << "release of a block that is not ours";
  }

  std::vector<std::size_t> requests;
  std::vector<Block> blocks;
  std::vector<std::size_t> release_order;               // indices into blocks
  int fail_request = 0;                                 // 1-based; 0 fails none
  std::function<void(std::size_t request)> on_granted;  // 1-based
};

enum class Withdrawn { kNothing, kCodePage936, kCodePage950, kMapping };

struct Case {
  const char* name;
  std::string source;
  Withdrawn withdrawn;
  // What each buffer holds when released; an empty buffer is one that must not
  // be requested at all. Released in the order big5, mapped, wide.
  Bytes mapped;
  std::u16string wide;
  Bytes big5;
  Bytes result;
};

const Case kCases[] = {
    {"InitialText",
     "\xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5\r\n",
     Withdrawn::kNothing,
     // n = 8, L = 16: 17 bytes, the Traditional text in code page 936 then zeros.
     Padded({0xBA, 0x86, 0xF3, 0x77, 0xDE, 0x44, 0xB7, 0xB1, 0xF3, 0x77, 0x0D, 0x0A}, 17),
     // The decoded text fills the wide buffer to its last unit.
     u"\u7C21\u9AD4\u8F49\u7E41\u9AD4\r\n" + std::u16string(1, u'\0'),
     // m = 13.
     {0xC2, 0xB2, 0xC5, 0xE9, 0xC2, 0xE0, 0xC1, 0x63, 0xC5, 0xE9, 0x0D, 0x0A, 0x00},
     {0xC2, 0xB2, 0xC5, 0xE9, 0xC2, 0xE0, 0xC1, 0x63, 0xC5, 0xE9, 0x0D, 0x0A}},
    {"EmptySource", "", Withdrawn::kNothing, Bytes(3, 0), std::u16string(1, u'\0'), {0x00}, {}},
    {"AsciiComesBackByteForByte", "Tab\there, CR LF\r\n~!", Withdrawn::kNothing,
     Padded(BytesOf("Tab\there, CR LF\r\n~!"), 41),
     u"Tab\there, CR LF\r\n~!" + std::u16string(1, u'\0'),
     Padded(BytesOf("Tab\there, CR LF\r\n~!"), 20), BytesOf("Tab\there, CR LF\r\n~!")},
    {"EmbeddedNulEndsTheSource",
     std::string("\xBC\xF2\0\xCC\xE5", 5),
     Withdrawn::kNothing,
     Padded({0xBA, 0x86}, 5),
     u"\u7C21" + std::u16string(1, u'\0'),
     {0xC2, 0xB2, 0x00},
     {0xC2, 0xB2}},
    // A character that Big5 lacks becomes the code page's default character;
    // the one after it still takes its phrase's form (gan mian, rolled noodles).
    {"CharacterBig5LacksBecomesDefault",
     "\xDF\xA6\xC3\xE6",
     Withdrawn::kNothing,
     Padded({0xDF, 0xA6, 0xFC, 0x49}, 7),
     u"\u64C0\u9EB5" + std::u16string(1, u'\0'),
     {0x3F, 0xC4, 0xD1, 0x00},
     {0x3F, 0xC4, 0xD1}},
    // n = 0: a mapped buffer of one zero byte, no wide buffer, m = 0, no big5 buffer.
    {"CodePage936Unavailable",
     "\xBC\xF2\xCC\xE5\r\n",
     Withdrawn::kCodePage936,
     Bytes(1, 0),
     u"",
     {},
     {}},
    {"CodePage936UnavailableEmptySource", "", Withdrawn::kCodePage936, Bytes(1, 0), u"", {}, {}},
    // m = 0: no big5 buffer.
    {"CodePage950Unavailable",
     "\xBC\xF2\xCC\xE5\r\n",
     Withdrawn::kCodePage950,
     Padded({0xBA, 0x86, 0xF3, 0x77, 0x0D, 0x0A}, 11),
     u"\u7C21\u9AD4\r\n" + std::u16string(1, u'\0'),
     {},
     {}},
    // The mapping writes nothing: the wide text is empty and m = 1.
    {"MappingUnavailable",
     "\xBC\xF2\xCC\xE5\r\n",
     Withdrawn::kMapping,
     Bytes(11, 0),
     std::u16string(5, u'\0'),
     {0x00},
     {}},
};

class SimplifiedToBig5Test : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { rtl::SetHeap(&heap_); }
  void TearDown() override {
    rtl::SetHeap(nullptr);
    nls::testing::SetCodePageAvailable(936, true);
    nls::testing::SetCodePageAvailable(950, true);
    nls::testing::SetTraditionalMappingAvailable(true);
  }
  static void Withdraw(Withdrawn what) {
    if (what == Withdrawn::kCodePage936) nls::testing::SetCodePageAvailable(936, false);
    if (what == Withdrawn::kCodePage950) nls::testing::SetCodePageAvailable(950, false);
    if (what == Withdrawn::kMapping) nls::testing::SetTraditionalMappingAvailable(false);
  }

  RecordingHeap heap_;
};

TEST_P(SimplifiedToBig5Test, BuffersSizesAndResult) {
  const Case& c = GetParam();
  Withdraw(c.withdrawn);
  std::string result = "stale";
  SimplifiedToBig5(c.source, result);
  EXPECT_EQ(BytesOf(result), c.result);

  // Only buffers of a non-zero size reach the heap, in the order mapped, wide, big5.
  std::vector<Bytes> expected;
  for (const Bytes& buffer : {c.mapped, UnitsAsBytes(c.wide), c.big5}) {
    if (!buffer.empty()) expected.push_back(buffer);
  }
  ASSERT_EQ(heap_.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(heap_.blocks[i].size, expected[i].size()) << "buffer " << i;
    EXPECT_EQ(heap_.blocks[i].at_release, expected[i]) << "buffer " << i;
  }
  // Released big5 first, then mapped, then wide.
  std::vector<std::size_t> order;
  for (std::size_t i : {std::size_t{2}, std::size_t{0}, std::size_t{1}}) {
    if (i < expected.size()) order.push_back(i);
  }
  EXPECT_EQ(heap_.release_order, order);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) { return param.param.name; }

// A failing case prints as its name, not as the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(EdgeCases, SimplifiedToBig5Test, ::testing::ValuesIn(kCases), CaseName);

class SimplifiedToBig5AllocationTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { rtl::SetHeap(nullptr); }
};

// A failed request raises out of memory; the result keeps its old content and
// the buffers had until then are given back.
TEST_P(SimplifiedToBig5AllocationTest, FailureLeavesResultUntouched) {
  RecordingHeap heap;
  heap.fail_request = GetParam();
  rtl::SetHeap(&heap);
  std::string result = "previous result";
  EXPECT_THROW(SimplifiedToBig5("\xBC\xF2\xCC\xE5\r\n", result), std::bad_alloc);
  EXPECT_EQ(result, "previous result");
  EXPECT_EQ(heap.requests.size(), static_cast<std::size_t>(GetParam()));
  for (std::size_t i = 0; i < heap.blocks.size(); ++i) {
    EXPECT_TRUE(heap.blocks[i].released) << "block " << i;
  }
}

std::string RequestName(const ::testing::TestParamInfo<int>& param) {
  static const char* const kBuffers[] = {"", "Mapped", "Wide", "Big5"};
  return kBuffers[param.param];
}

INSTANTIATE_TEST_SUITE_P(EachRequest, SimplifiedToBig5AllocationTest, ::testing::Values(1, 2, 3),
                         RequestName);

// Memory that runs out inside a platform call, which then returns 0 and
// reports ERROR_NOT_ENOUGH_MEMORY, is out of memory too. Each case makes one
// of the five calls run out: from the start, or once the buffer that the call
// writes to has been granted.
struct PassCase {
  const char* name;
  enum { kCodePage936, kCodePage950, kAllocationsInsideTheMapping } short_of_memory;
  std::size_t from_request;  // 0: from the start
  std::size_t requests;      // the buffers granted before the failure
};

const PassCase kPassCases[] = {
    {"Sizing", PassCase::kCodePage936, 0, 0},
    {"Mapping", PassCase::kAllocationsInsideTheMapping, 1, 1},
    {"Decoding", PassCase::kCodePage936, 2, 2},
    {"SizingInBig5", PassCase::kCodePage950, 0, 2},
    {"Encoding", PassCase::kCodePage950, 3, 3},
};

class SimplifiedToBig5PassTest : public ::testing::TestWithParam<PassCase> {
 protected:
  void TearDown() override {
    test_support::FailAllocations(false);
    rtl::SetHeap(nullptr);
    nls::testing::SetCodePageOutOfMemory(936, false);
    nls::testing::SetCodePageOutOfMemory(950, false);
  }
};

TEST_P(SimplifiedToBig5PassTest, RunningOutInsideAPassRaisesOutOfMemory) {
  const PassCase& c = GetParam();
  const int refused_before = test_support::RefusedAllocations();
  const auto run_short = [&c] {
    switch (c.short_of_memory) {
      case PassCase::kCodePage936:
        nls::testing::SetCodePageOutOfMemory(936, true);
        break;
      case PassCase::kCodePage950:
        nls::testing::SetCodePageOutOfMemory(950, true);
        break;
      case PassCase::kAllocationsInsideTheMapping:
        test_support::FailAllocations(true);
        break;
    }
  };
  RecordingHeap heap;
  heap.on_granted = [&](std::size_t request) {
    if (request == c.from_request) run_short();
  };
  if (c.from_request == 0) run_short();
  rtl::SetHeap(&heap);
  std::string result = "previous result";
  EXPECT_THROW(SimplifiedToBig5("\xBC\xF2\xCC\xE5\r\n", result), std::bad_alloc);
  EXPECT_EQ(result, "previous result");
  EXPECT_EQ(heap.requests.size(), c.requests);
  // Released big5 first, then mapped, then wide, as far as they were had.
  std::vector<std::size_t> order;
  for (std::size_t i : {std::size_t{2}, std::size_t{0}, std::size_t{1}}) {
    if (i < c.requests) order.push_back(i);
  }
  EXPECT_EQ(heap.release_order, order);
  if (c.short_of_memory == PassCase::kAllocationsInsideTheMapping) {
    EXPECT_GT(test_support::RefusedAllocations(), refused_before)
        << "the mapping allocated nothing";
  }
}

std::string PassName(const ::testing::TestParamInfo<PassCase>& param) { return param.param.name; }

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(EachPass, SimplifiedToBig5PassTest, ::testing::ValuesIn(kPassCases),
                         PassName);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths and results that do not fit an int are refused with
// ERROR_ARITHMETIC_OVERFLOW, never wrapped. The texts are longer than 2 GiB but
// take a megabyte of memory: one chunk of the file mapped over and over.
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>

#include "nls/nls.h"

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// `chunks` chunks of `unit` repeated, the last ending in a NUL unit.
class RepeatedText {
 public:
  template <class Unit>
  RepeatedText(Unit unit, std::size_t chunks) : size_(chunks * kChunk) {
    const int fd = memfd_create("repeated text", 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(ftruncate(fd, 2 * kChunk), 0);
    void* file = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    EXPECT_NE(file, MAP_FAILED);
    auto* units = static_cast<Unit*>(file);
    for (std::size_t i = 0; i < 2 * kChunk / sizeof(Unit); ++i) units[i] = unit;
    units[2 * kChunk / sizeof(Unit) - 1] = Unit{0};
    munmap(file, 2 * kChunk);
    // The first chunk of the file everywhere, the second (with the NUL) last.
    void* base =
        mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    EXPECT_NE(base, MAP_FAILED);
    base_ = static_cast<char*>(base);
    for (std::size_t i = 0; i < chunks; ++i) {
      const off_t offset = i + 1 == chunks ? static_cast<off_t>(kChunk) : 0;
      EXPECT_NE(mmap(base_ + i * kChunk, kChunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, offset),
                MAP_FAILED);
    }
    close(fd);
  }
  RepeatedText(const RepeatedText&) = delete;
  RepeatedText& operator=(const RepeatedText&) = delete;
  ~RepeatedText() { munmap(base_, size_); }

  template <class Unit>
  const Unit* data() const {
    return reinterpret_cast<const Unit*>(base_);
  }

 private:
  std::size_t size_;
  char* base_ = nullptr;
};

// 2 GiB and a megabyte: one more than INT_MAX and then some.
constexpr std::size_t kChunksPastInt = (std::size_t{1} << 11) + 1;

TEST(IntCounts, ASourceLongerThanAnIntIsRefused) {
  const RepeatedText text('a', kChunksPastInt);
  const char* source = text.data<char>();
  char16_t wide[4] = {};
  char mapped[4] = {};
  nls::SetLastError(0);
  EXPECT_EQ(nls::MultiByteToWideChar(936, 0, source, -1, nullptr, 0), 0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_ARITHMETIC_OVERFLOW);
  nls::SetLastError(0);
  EXPECT_EQ(nls::MultiByteToWideChar(936, 0, source, -1, wide, 4), 0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_ARITHMETIC_OVERFLOW);
  nls::SetLastError(0);
  EXPECT_EQ(
      nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source, -1, mapped, 4),
      0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_ARITHMETIC_OVERFLOW);
}

TEST(IntCounts, ASizeBeyondAnIntIsRefused) {
  // 2^30 and half a million units of U+4E00, two bytes each in code page 936.
  // (Counting them takes half a minute in the sanitized debug build.)
  const RepeatedText text(u'\u4E00', kChunksPastInt);
  const char16_t* source = text.data<char16_t>();
  nls::SetLastError(0);
  EXPECT_EQ(nls::WideCharToMultiByte(936, 0, source, -1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(nls::GetLastError(), nls::ERROR_ARITHMETIC_OVERFLOW);
}

}  // namespace

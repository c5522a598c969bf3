// Long texts take the block-copy path for ASCII runs; each character's
// conversion is proven against Windows on its own (wine_differential_test), so
// a whole text must give exactly the concatenation of its characters, and a
// buffer too small must hold exactly the characters that fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nls/nls.h"

namespace {

constexpr char16_t kUnitSentinel = 0xCCCC;
constexpr char kByteSentinel = '\xCC';

struct Piece {
  std::string bytes;  // one character in the code page
  char16_t unit;
};

// ASCII runs of every length from 0 to 19 between double-byte characters, so
// that the eight-at-a-time blocks start and end at every offset.
std::vector<Piece> MixedText(nls::UINT code_page) {
  const std::vector<Piece> wide_chars =
      code_page == 950 ? std::vector<Piece>{{"\xC2\xB2", u'\u7C21'}, {"\xC5\xE9", u'\u9AD4'}}
                       : std::vector<Piece>{{"\xBC\xF2", u'\u7B80'}, {"\xCC\xE5", u'\u4F53'}};
  std::vector<Piece> text;
  for (int run = 0; run < 20; ++run) {
    for (int i = 0; i < run; ++i) {
      const char c = static_cast<char>('a' + (run + i) % 26);
      text.push_back({std::string(1, c), static_cast<char16_t>(c)});
    }
    text.push_back(wide_chars[static_cast<std::size_t>(run) % 2]);
  }
  return text;
}

class LongTextTest : public ::testing::TestWithParam<nls::UINT> {};

TEST_P(LongTextTest, ReadingEqualsCharacterByCharacter) {
  const std::vector<Piece> text = MixedText(GetParam());
  std::string bytes;
  std::u16string units;
  for (const Piece& piece : text) {
    bytes += piece.bytes;
    units += piece.unit;
  }
  const int length = static_cast<int>(bytes.size());
  ASSERT_EQ(nls::MultiByteToWideChar(GetParam(), 0, bytes.data(), length, nullptr, 0),
            static_cast<int>(units.size()));
  for (std::size_t capacity = 1; capacity <= units.size(); ++capacity) {
    std::vector<char16_t> out(capacity + 8, kUnitSentinel);
    nls::SetLastError(0);
    const int ret = nls::MultiByteToWideChar(GetParam(), 0, bytes.data(), length, out.data(),
                                             static_cast<int>(capacity));
    const bool fits = capacity == units.size();
    EXPECT_EQ(ret, fits ? static_cast<int>(units.size()) : 0) << capacity;
    if (!fits) {
      EXPECT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < capacity ? units[i] : kUnitSentinel)
          << "capacity " << capacity << ", slot " << i;
    }
  }
}

TEST_P(LongTextTest, WritingEqualsCharacterByCharacter) {
  const std::vector<Piece> text = MixedText(GetParam());
  std::string bytes;
  std::u16string units;
  for (const Piece& piece : text) {
    bytes += piece.bytes;
    units += piece.unit;
  }
  const int length = static_cast<int>(units.size());
  ASSERT_EQ(
      nls::WideCharToMultiByte(GetParam(), 0, units.data(), length, nullptr, 0, nullptr, nullptr),
      static_cast<int>(bytes.size()));
  // With and without a used flag: the two take different loops.
  for (bool with_used : {false, true}) {
    std::string fitted;  // the whole characters that fit so far
    std::size_t next = 0;
    for (std::size_t capacity = 1; capacity <= bytes.size(); ++capacity) {
      while (next < text.size() && fitted.size() + text[next].bytes.size() <= capacity) {
        fitted += text[next++].bytes;
      }
      std::vector<char> out(capacity + 8, kByteSentinel);
      nls::BOOL used = 7;
      nls::SetLastError(0);
      const int ret = nls::WideCharToMultiByte(GetParam(), 0, units.data(), length, out.data(),
                                               static_cast<int>(capacity), nullptr,
                                               with_used ? &used : nullptr);
      const bool fits = capacity == bytes.size();
      EXPECT_EQ(ret, fits ? static_cast<int>(bytes.size()) : 0) << capacity;
      if (!fits) {
        EXPECT_EQ(nls::GetLastError(), nls::ERROR_INSUFFICIENT_BUFFER) << capacity;
      }
      if (with_used) {
        EXPECT_EQ(used, 0) << capacity;
      }
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], i < fitted.size() ? fitted[i] : kByteSentinel)
            << "capacity " << capacity << ", slot " << i << (with_used ? ", used flag" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, LongTextTest, ::testing::Values(936u, 950u),
                         [](const auto& param_info) {
                           return "cp" + std::to_string(param_info.param);
                         });

}  // namespace

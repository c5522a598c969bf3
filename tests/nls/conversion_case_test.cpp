// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the edge cases of conversion_cases.h on our layer, into buffers
// filled with a sentinel so that a write past what is expected fails.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "conversion_cases.h"
#include "hex_sequence.h"
#include "nls/nls.h"
#include "sentinel_buffer.h"

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

namespace {

using nls_test::ParseHexAs;

constexpr int kSlack = 4;  // sentinel slots past the capacity given

bool IsNull(const char* text) { return std::strcmp(text, CASE_NULL) == 0; }

class ConversionCaseTest : public ::testing::TestWithParam<ConversionCase> {};

template <typename Unit>
void ExpectBuffer(const std::vector<Unit>& buffer, const std::vector<Unit>& written,
                  Unit sentinel) {
  ASSERT_LE(written.size(), buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const Unit expected = i < written.size() ? written[i] : sentinel;
    EXPECT_EQ(static_cast<unsigned>(buffer[i]), static_cast<unsigned>(expected)) << "slot " << i;
  }
}

TEST_P(ConversionCaseTest, MatchesWindows) {
  const ConversionCase& c = GetParam();
  const std::size_t slots = static_cast<std::size_t>(c.capacity > 0 ? c.capacity : 0) + kSlack;
  nls::BOOL used = CASE_USED_UNTOUCHED;
  nls::BOOL* used_ptr = c.expected_used == CASE_NO_USED_FLAG ? nullptr : &used;
  nls::SetLastError(CASE_ERROR_UNTOUCHED);
  int ret = 0;
  if (c.encode == 0) {
    // The input sits in a buffer of its own exact size, so a read past it is caught.
    std::vector<char> input = ParseHexAs<char>(IsNull(c.input) ? "" : c.input);
    std::vector<char16_t> buffer = nls_test::SentinelBuffer<char16_t>(slots);
    ret = nls::MultiByteToWideChar(c.code_page, c.flags, IsNull(c.input) ? nullptr : input.data(),
                                   c.length, c.null_output ? nullptr : buffer.data(), c.capacity);
    ExpectBuffer(buffer, ParseHexAs<char16_t>(c.expected_output), nls_test::kSentinel<char16_t>);
  } else {
    std::vector<char16_t> input = ParseHexAs<char16_t>(IsNull(c.input) ? "" : c.input);
    std::vector<char> default_char = ParseHexAs<char>(IsNull(c.default_char) ? "" : c.default_char);
    default_char.push_back('\0');
    std::vector<unsigned char> buffer = nls_test::SentinelBuffer<unsigned char>(slots);
    ret = nls::WideCharToMultiByte(
        c.code_page, c.flags, IsNull(c.input) ? nullptr : input.data(), c.length,
        c.null_output ? nullptr : reinterpret_cast<char*>(buffer.data()), c.capacity,
        IsNull(c.default_char) ? nullptr : default_char.data(), used_ptr);
    ExpectBuffer(buffer, ParseHexAs<unsigned char>(c.expected_output),
                 nls_test::kSentinel<unsigned char>);
  }
  EXPECT_EQ(ret, c.expected_return);
  EXPECT_EQ(nls::GetLastError(), c.expected_error);
  if (used_ptr != nullptr) {
    EXPECT_EQ(used, c.expected_used);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, ConversionCaseTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

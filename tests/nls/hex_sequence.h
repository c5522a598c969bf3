// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the hex sequences of conversion_cases.h.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace nls_test {

// "C4 E3 00" -> {0xC4, 0xE3, 0x00}; "0041 D800" -> {0x0041, 0xD800}.
inline std::vector<std::uint32_t> ParseHex(const std::string& text) {
  std::vector<std::uint32_t> values;
  std::istringstream in(text);
  std::string word;
  while (in >> word) values.push_back(static_cast<std::uint32_t>(std::stoul(word, nullptr, 16)));
  return values;
}

template <typename T>
std::vector<T> ParseHexAs(const std::string& text) {
  std::vector<T> result;
  for (std::uint32_t value : ParseHex(text)) result.push_back(static_cast<T>(value));
  return result;
}

}  // namespace nls_test

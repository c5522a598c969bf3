// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes as hexadecimal pairs, for the messages of tests that compare bytes.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    hex += {kDigits[value >> 4], kDigits[value & 15], ' '};
  }
  return hex;
}

}  // namespace testing_support

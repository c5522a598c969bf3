// SPDX-License-Identifier: GPL-3.0-or-later
// What a piece of text reads as on its own: how a test builds the expected
// units of a text from pieces that do not change one another's reading.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "nls/nls.h"

inline std::u16string ReadAlone(nls::UINT code_page, const std::string& bytes) {
  std::u16string units(bytes.size(), u'\0');
  const int read =
      nls::MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()),
                               units.data(), static_cast<int>(units.size()));
  EXPECT_GT(read, 0);
  units.resize(static_cast<std::size_t>(read));
  return units;
}

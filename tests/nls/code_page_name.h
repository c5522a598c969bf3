// SPDX-License-Identifier: GPL-3.0-or-later
// Names each case of a suite run once per code page after its code page, so
// that listings and failures read CodePages/LongTextTest.Name/cp936.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "nls/nls.h"

namespace nls_test {

inline std::string CodePageName(const ::testing::TestParamInfo<nls::UINT>& info) {
  return "cp" + std::to_string(info.param);
}

}  // namespace nls_test

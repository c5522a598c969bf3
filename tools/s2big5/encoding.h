// The encodings that s2big5 reads and writes, and the code pages behind two.
#pragma once

#include "nls/nls.h"

namespace s2big5 {

enum class Encoding { kGbk, kBig5, kUtf8 };

inline constexpr nls::UINT kGbkCodePage = 936;
inline constexpr nls::UINT kBig5CodePage = 950;

}  // namespace s2big5

// The encodings that s2big5 reads and writes.
#pragma once

namespace s2big5 {

enum class Encoding { kGbk, kBig5, kUtf8 };

}  // namespace s2big5

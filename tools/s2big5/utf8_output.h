// SPDX-License-Identifier: GPL-3.0-or-later
// The last step of a piece written in UTF-8: its Big5 bytes as UTF-8, as
// MultiByteToWideChar(950, 0) and WideCharToMultiByte(CP_UTF8, 0) write them,
// by one table pass (Big5ToUtf8) or through UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "scratch.h"
#include "utf8_route.h"

namespace s2big5 {

class Utf8Output {
 public:
  explicit Utf8Output(Utf8Route route = Utf8Route::kTables) : route_(route) {}
  // Appends `big5` (not empty) in UTF-8 to `out`. Throws ConversionFailure
  // and std::bad_alloc.
  void Append(std::string_view big5, std::string& out);

 private:
  void AppendThroughUnits(std::string_view big5, std::string& out);

  Utf8Route route_;
  Scratch<char> bytes_;
  Scratch<char16_t> units_;
};

}  // namespace s2big5

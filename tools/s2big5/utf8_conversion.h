// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion step of a piece written in UTF-8, where the tables serve:
// most text mapped and written in UTF-8 in one pass (nls::MapGbkPlainly over
// GbkToUtf8ViaBig5's pairs); the runs where Big5 would replace something, or
// whose characters are not three bytes in UTF-8, take the mapping
// (LCMapStringA) and then one pass from the mapped text straight to UTF-8
// (GbkToUtf8ViaBig5) that counts what Big5 lacks. It writes what
// Big5Converter's Big5 written by Utf8Output gives, and finds what
// Big5Converter finds.
#pragma once

#include <string>
#include <string_view>

#include "conversion_scan.h"
#include "scratch.h"

namespace s2big5 {

class Utf8Converter {
 public:
  // Appends the UTF-8 form of the conversion of `gbk` (not empty, no NUL in
  // it) to `out`, and says in `scan` what was replaced, as
  // Big5Converter::Convert does, but the index of the first character lost
  // only when `first_lost_wanted`; false, having done nothing, where the
  // table cannot be had or is not worth building for so short a text.
  // Throws ConversionFailure and std::bad_alloc.
  bool Convert(std::string_view gbk, bool first_lost_wanted, ConversionScan& scan,
               std::string& out);

 private:
  Scratch<char> mapped_, bytes_;
};

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of s2big5.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "encoding.h"

namespace s2big5 {

struct Options {
  Encoding from = Encoding::kGbk;
  Encoding to = Encoding::kBig5;
  std::string output;               // empty: standard output
  std::vector<std::string> inputs;  // "-": standard input
  unsigned threads = 1;  // pieces converted at once; ParseCommandLine's default is DefaultThreads()
  bool strict = false;
  bool quiet = false;
};

// The options, or nothing when the program is to end with `exit_code`: after
// --help or --version (0, or 1 when standard output cannot take it) or a
// usage error (2), having said why.
std::optional<Options> ParseCommandLine(int argc, char** argv, int& exit_code);

}  // namespace s2big5

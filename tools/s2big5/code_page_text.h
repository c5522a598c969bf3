// Text in a code page through our code page layer, for s2big5.
#pragma once

#include <string>

#include "nls/nls.h"

namespace s2big5 {

// A conversion pass that failed without raising an error of its own: the
// code pages unavailable, or memory short where the layer reports it so.
struct ConversionFailure {
  bool out_of_memory;
};

// Throws ConversionFailure, telling from the last error whether memory ran out.
[[noreturn]] void FailConversion();

// Replaces `units` with `text` (no NUL in it) read in `code_page`; a buffer
// used again keeps its memory. Throws ConversionFailure.
void Widen(nls::UINT code_page, const std::string& text, std::u16string& units);

}  // namespace s2big5

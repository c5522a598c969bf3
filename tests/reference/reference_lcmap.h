// SPDX-License-Identifier: GPL-3.0-or-later
// The plain reading of LCMapStringA's Traditional mapping of code page 936
// bytes: each run of well-formed pairs is decoded by the code page, mapped as
// UTF-16, and every character that changed is written back on its own where the
// code page writes it as itself in two bytes; every other byte stays.
#pragma once

#include <string>

namespace reference {

std::string MapGbkToTraditional(const std::string& source);

// Whether text[i] and text[i + 1] are a well-formed pair: a lead byte 81..FE
// and a trail byte 40..7E or 80..FE.
bool IsPairAt(const std::string& text, std::size_t i);

}  // namespace reference

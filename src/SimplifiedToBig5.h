// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion: code page 936 text to Traditional Chinese in code page 950 (Big5).
#pragma once

#include <string_view>

#include "rtl/strings.h"

// Reads Source up to its first NUL (or its end); Result receives the Big5 bytes.
void SimplifiedToBig5(std::string_view Source, rtl::NarrowString& Result);

// SPDX-License-Identifier: GPL-3.0-or-later
// CP_UTF8, which has no table: its conversions are computed. The arguments
// are those of MultiByteToWideChar and WideCharToMultiByte, already checked.
#pragma once

#include <cstddef>

#include "nls/nls.h"

namespace nls::detail {

int Utf8ToWide(DWORD flags, const unsigned char* in, std::size_t length, char16_t* out,
               int capacity);

// `length` counts the units to read; a negative one reads up to and
// including the NUL.
int WideToUtf8(DWORD flags, const char16_t* in, int length, char* out, int capacity,
               BOOL* used_default);

}  // namespace nls::detail

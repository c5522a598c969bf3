// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold for any input bytes, checked by the fuzz targets and, on their
// corpus, by the test suite. Each returns an empty string when all holds, else
// what failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// LCMapStringA with LCMAP_TRADITIONAL_CHINESE under 0x0804: the first byte
// chooses how the rest is passed (explicit length or NUL-terminated). Also the
// mapping written straight in Big5 (nls::MapGbkToBig5) against the mapping
// followed by nls::GbkToBig5.
std::string CheckLCMapString(const std::uint8_t* data, std::size_t size);

// SimplifiedToBig5 on the bytes as a narrow string.
std::string CheckSimplifiedToBig5(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz

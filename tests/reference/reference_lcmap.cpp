// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_lcmap.h"

#include "nls/nls.h"
#include "reference_mapping.h"

namespace reference {
namespace {

constexpr nls::UINT kGbk = nls::kGbkCodePage;

// One unit per byte is room enough for this code page, and the string is then cut to what was
// read. An empty input gives an empty string.
std::u16string Decode(const std::string& bytes) {
  std::u16string units(bytes.size(), u'\0');
  const int read = nls::MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()),
                                            units.data(), static_cast<int>(units.size()));
  units.resize(static_cast<std::size_t>(read));
  return units;
}

// The two bytes that write `unit` and read back as it, or an empty string.
std::string PairFor(char16_t unit) {
  char bytes[4] = {};
  const int written = nls::WideCharToMultiByte(kGbk, 0, &unit, 1, bytes, 4, nullptr, nullptr);
  if (written != 2) return {};
  const std::string pair(bytes, 2);
  // Reading the pair back rejects a best fit or a two-byte default, which would put another
  // character in the text.
  return Decode(pair) == std::u16string(1, unit) ? pair : std::string();
}

}  // namespace

bool IsPairAt(const std::string& text, std::size_t i) {
  if (i + 1 >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  return lead >= 0x81 && lead <= 0xFE &&
         ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE));
}

std::string MapGbkToTraditional(const std::string& source) {
  std::string mapped = source;
  for (std::size_t i = 0; i < source.size();) {
    const auto byte = static_cast<unsigned char>(source[i]);
    if (byte < 0x80 || !IsPairAt(source, i)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (IsPairAt(source, end)) end += 2;
    const std::u16string units = Decode(source.substr(i, end - i));
    const std::u16string traditional = Mapping().Map(units);
    for (std::size_t k = 0; k < units.size(); ++k) {
      if (traditional[k] == units[k]) continue;
      const std::string pair = PairFor(traditional[k]);
      // Unit k of the run came from the two bytes at i + 2 * k: with i = 3 and k = 2, bytes 7 and
      // 8. This needs one unit per pair and a mapping that keeps the length. Two bytes replace
      // two, so offsets in source stay good in mapped.
      if (!pair.empty()) mapped.replace(i + 2 * k, 2, pair);
    }
    i = end;
  }
  return mapped;
}

}  // namespace reference

// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/lcmap/gbk_pairs.h"

#include "nls/nls.h"

namespace nls::detail {
namespace {

// A call that returned 0 has set the last error; one that gave another count did not.
[[noreturn]] void ThrowCodePageFailure(int returned) {
  if (returned != 0) SetLastError(ERROR_INVALID_PARAMETER);
  throw CodePageFailure{};
}

}  // namespace

const GbkPairs& GbkPairs::Get() {
  // A constructor that throws leaves the object unmade, to be made on the next call.
  static const GbkPairs pairs;
  return pairs;
}

GbkPairs::GbkPairs() : unit_of_(0x10000), pair_of_(0x10000) {
  std::vector<char> bytes;
  std::vector<std::uint16_t> codes;
  constexpr std::size_t kPairs = 0x7E * 0xBE;  // leads 81..FE, trails 40..7E and 80..FE
  bytes.reserve(2 * kPairs);
  codes.reserve(kPairs);
  ForEachPair([&](const unsigned char* pair) {
    codes.push_back(CodeOf(pair));
    bytes.push_back(static_cast<char>(pair[0]));
    bytes.push_back(static_cast<char>(pair[1]));
  });
  // Every well-formed pair reads as one unit, alone or among others.
  const int count = static_cast<int>(codes.size());
  std::vector<char16_t> units(codes.size());
  const int read = MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()),
                                       units.data(), count);
  if (read != count) ThrowCodePageFailure(read);
  for (std::size_t i = 0; i < codes.size(); ++i) unit_of_[codes[i]] = units[i];

  // Writing the units back: each gives a pair (lead byte first) or one byte.
  // Only a pair that reads back as its unit is kept, so the units that would
  // not may as well be written as the default character: without best fits
  // the call needs no table of all 65536 units, which a short text's first
  // mapping would otherwise build.
  std::vector<char> written(bytes.size());
  const int size =
      WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, units.data(), count, written.data(),
                          static_cast<int>(written.size()), nullptr, nullptr);
  if (size == 0) ThrowCodePageFailure(size);
  std::size_t at = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (at >= static_cast<std::size_t>(size)) ThrowCodePageFailure(size);
    const auto lead = static_cast<unsigned char>(written[at]);
    if (!IsLead(lead) || at + 1 >= static_cast<std::size_t>(size)) {
      ++at;
      continue;
    }
    const auto* const pair = reinterpret_cast<const unsigned char*>(written.data() + at);
    at += 2;
    if (IsTrail(pair[1]) && unit_of_[CodeOf(pair)] == units[i]) pair_of_[units[i]] = CodeOf(pair);
  }
}

}  // namespace nls::detail

// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page_facts.h"

#include <memory>
#include <new>

#include "nls/nls.h"

namespace s2big5 {
namespace {

using nls::kBig5CodePage;
using nls::kGbkCodePage;

constexpr char16_t kDefaultUnit = u'?';  // what both code pages read a sequence they lack as

// A call of the code page layer that failed: for want of memory, or because
// the code page is not there.
[[noreturn]] void FailedCall() {
  if (nls::GetLastError() == nls::ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
  throw CodePageUnavailable();
}

// The units that `bytes` read as in code page 936; 0 when it cannot be read.
int Decode(const unsigned char* bytes, int length, char16_t* units) {
  return nls::MultiByteToWideChar(kGbkCodePage, 0, reinterpret_cast<const char*>(bytes), length,
                                  units, 2);
}

bool Holds(nls::UINT code_page, char16_t unit) {
  char bytes[2];
  nls::BOOL used_default = 0;
  const int written = nls::WideCharToMultiByte(code_page, nls::WC_NO_BEST_FIT_CHARS, &unit, 1,
                                               bytes, 2, nullptr, &used_default);
  if (written == 0) FailedCall();
  return used_default == 0;
}

std::uint16_t Big5BytesOf(char16_t unit) {
  unsigned char bytes[2];
  const int written = nls::WideCharToMultiByte(kBig5CodePage, 0, &unit, 1,
                                               reinterpret_cast<char*>(bytes), 2, nullptr, nullptr);
  if (written == 0) FailedCall();
  return static_cast<std::uint16_t>(written == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

bool IsLeadIn(nls::UINT code_page, unsigned char byte) {
  const char pair[2] = {static_cast<char>(byte), '\x41'};
  char16_t units[2];
  const int read = nls::MultiByteToWideChar(code_page, 0, pair, 2, units, 2);
  if (read == 0) FailedCall();
  return read == 1;
}

}  // namespace

const CodePageFacts& CodePageFacts::Get() {
  // Not a plain static: a construction that throws is tried again on the next call.
  static std::unique_ptr<const CodePageFacts> facts;
  if (facts == nullptr) facts.reset(new CodePageFacts());
  return *facts;
}

CodePageFacts::CodePageFacts()
    : big5_lead_(256),
      big5_stand_in_(65536),
      pair_stand_in_(65536, kInvalid),
      single_stand_in_(256, kInvalid) {
  for (unsigned unit = 0; unit < 65536; ++unit) {
    gbk_holds_[unit] = Holds(kGbkCodePage, static_cast<char16_t>(unit));
    big5_holds_[unit] = Holds(kBig5CodePage, static_cast<char16_t>(unit));
    big5_stand_in_[unit] = big5_holds_[unit] ? 0 : Big5BytesOf(static_cast<char16_t>(unit));
  }
  char16_t units[2];
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto single = static_cast<unsigned char>(byte);
    lead_[byte] = byte != 0 && IsLeadIn(kGbkCodePage, single);
    big5_lead_[byte] = byte != 0 && IsLeadIn(kBig5CodePage, single);
    if (Decode(&single, 1, units) == 0) FailedCall();
    valid_single_[byte] = !lead_[byte] && (units[0] != kDefaultUnit || byte == kDefaultUnit);
    if (valid_single_[byte]) single_stand_in_[byte] = big5_stand_in_[units[0]];
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!lead_[lead]) continue;
    for (unsigned trail = 1; trail < 256; ++trail) {
      const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                     static_cast<unsigned char>(trail)};
      const unsigned code = lead << 8 | trail;
      const int read = Decode(pair, 2, units);
      if (read == 0) FailedCall();
      valid_pair_[code] = read == 1 && units[0] != kDefaultUnit;
      if (valid_pair_[code]) pair_stand_in_[code] = big5_stand_in_[units[0]];
    }
  }
}

}  // namespace s2big5

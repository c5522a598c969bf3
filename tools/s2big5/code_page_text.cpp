// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page_text.h"

#include <climits>
#include <new>

namespace s2big5 {

// Runs text through the code page layer for the converters and turns a zero return into either a
// thrown ConversionFailure or a result that the caller checks. WidenInto and MapToTraditional
// write into the caller's Scratch, sized from the input alone, while AppendNarrowed and
// WriteEachUnit call the layer twice, first for the size and then for the bytes. FailConversion
// reads the layer's last error, so no other call to the layer may come between a failed call and
// it.
void FailConversion() {
  throw ConversionFailure{nls::GetLastError() == nls::ERROR_NOT_ENOUGH_MEMORY};
}

bool CodePageReads(nls::UINT code_page) {
  char16_t unit;
  return nls::MultiByteToWideChar(code_page, 0, "", 1, &unit, 1) != 0;
}

bool CodePageWrites(nls::UINT code_page) {
  char byte;
  return nls::WideCharToMultiByte(code_page, 0, u"", 1, &byte, 1, nullptr, nullptr) != 0;
}

// A piece is at most a few megabytes: its counts fit an int.
int WidenInto(nls::UINT code_page, nls::DWORD flags, std::string_view text,
              Scratch<char16_t>& units) {
  // No code page reads a byte as more than one unit.
  return nls::MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()),
                                  units.Get(text.size()), static_cast<int>(text.size()));
}

std::string_view MapToTraditional(std::string_view gbk, Scratch<char>& mapped) {
  const std::size_t room = 2 * gbk.size();
  // The layer takes its lengths as int, so the doubled size is checked before the casts below.
  if (room > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
  char* const out = mapped.Get(room);
  const int size = nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, gbk.data(),
                                     static_cast<int>(gbk.size()), out, static_cast<int>(room));
  if (size == 0) FailConversion();
  // The view points into the buffer of `mapped` and is good only as long as that buffer is.
  return {out, static_cast<std::size_t>(size)};
}

void AppendNarrowed(nls::UINT code_page, std::u16string_view units, std::string& out) {
  // With no units the size would come back as 0, which below means failure.
  if (units.empty()) return;
  // Sized first: room for the most it could write (three bytes a unit in
  // UTF-8) would stay with every piece in flight.
  const int length = static_cast<int>(units.size());
  const int size =
      nls::WideCharToMultiByte(code_page, 0, units.data(), length, nullptr, 0, nullptr, nullptr);
  if (size == 0) FailConversion();
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(size));
  if (nls::WideCharToMultiByte(code_page, 0, units.data(), length, out.data() + at, size, nullptr,
                               nullptr) == 0) {
    FailConversion();
  }
}

UnitsWritten WriteEachUnit(nls::UINT code_page, std::u16string_view units,
                           std::vector<UnitBytes>& written) {
  // NUL must write itself alone, as the separator.
  char separator[2];
  const int nul_size =
      nls::WideCharToMultiByte(code_page, 0, u"", 1, separator, 2, nullptr, nullptr);
  if (nul_size == 0) return UnitsWritten::kFailed;
  if (nul_size != 1 || separator[0] != '\0') return UnitsWritten::kNotOneByOne;
  std::u16string spaced;
  spaced.reserve(2 * units.size());
  // The NULs also keep two surrogate halves from being read as one character. For U+0041 and
  // U+4E00 in UTF-8 the bytes become 41 00 E4 B8 80 00.
  for (const char16_t unit : units) {
    spaced.push_back(unit);
    spaced.push_back(u'\0');
  }
  const int length = static_cast<int>(spaced.size());
  const int size =
      nls::WideCharToMultiByte(code_page, 0, spaced.data(), length, nullptr, 0, nullptr, nullptr);
  if (size == 0) return UnitsWritten::kFailed;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (nls::WideCharToMultiByte(code_page, 0, spaced.data(), length, bytes.data(), size, nullptr,
                               nullptr) == 0) {
    return UnitsWritten::kFailed;
  }
  written.assign(units.size(), UnitBytes{});
  std::size_t at = 0;
  for (UnitBytes& unit : written) {
    const std::size_t nul = bytes.find('\0', at);
    // An empty stretch means that the unit wrote nothing or began with a NUL; a stretch over three
    // bytes would not fit in `bytes`. In the example above the NULs are found at 1 and 5, which
    // gives sizes 1 and 3.
    if (nul == std::string::npos || nul == at || nul - at > sizeof unit.bytes) {
      return UnitsWritten::kNotOneByOne;
    }
    bytes.copy(unit.bytes, nul - at, at);
    unit.size = static_cast<std::uint8_t>(nul - at);
    at = nul + 1;
  }
  // Bytes left after the last separator mean that some unit wrote a NUL of its own, which shifted
  // the cuts.
  return at == bytes.size() ? UnitsWritten::kWritten : UnitsWritten::kNotOneByOne;
}

}  // namespace s2big5

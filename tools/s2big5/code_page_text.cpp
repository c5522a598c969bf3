#include "code_page_text.h"

#include <climits>

namespace s2big5 {

void FailConversion() {
  throw ConversionFailure{nls::GetLastError() == nls::ERROR_NOT_ENOUGH_MEMORY};
}

// A piece is at most a few megabytes: its counts fit an int.
int WidenInto(nls::UINT code_page, nls::DWORD flags, std::string_view text,
              Scratch<char16_t>& units) {
  // No code page reads a byte as more than one unit.
  return nls::MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()),
                                  units.Get(text.size()), static_cast<int>(text.size()));
}

void AppendNarrowed(nls::UINT code_page, std::u16string_view units, std::string& out) {
  if (units.empty()) return;
  // One call into room for the most it can write: three bytes a unit in
  // UTF-8, two in the other code pages.
  const std::size_t most = units.size() * (code_page == nls::CP_UTF8 ? 3 : 2);
  const std::size_t at = out.size();
  out.resize(at + most);
  const int written =
      nls::WideCharToMultiByte(code_page, 0, units.data(), static_cast<int>(units.size()),
                               out.data() + at, static_cast<int>(most), nullptr, nullptr);
  if (written == 0) FailConversion();
  out.resize(at + static_cast<std::size_t>(written));
}

}  // namespace s2big5

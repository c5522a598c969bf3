#include "code_page_text.h"

namespace s2big5 {

void FailConversion() {
  constexpr nls::DWORD kErrorNotEnoughMemory = 8;  // ERROR_NOT_ENOUGH_MEMORY
  throw ConversionFailure{nls::GetLastError() == kErrorNotEnoughMemory};
}

void Widen(nls::UINT code_page, const std::string& text, std::u16string& units) {
  // A piece is at most a few megabytes: its counts fit an int.
  units.resize(text.size() + 1);
  const int written = nls::MultiByteToWideChar(code_page, 0, text.c_str(), -1, units.data(),
                                               static_cast<int>(units.size()));
  if (written == 0) FailConversion();
  units.resize(static_cast<std::size_t>(written) - 1);
}

}  // namespace s2big5

// SPDX-License-Identifier: GPL-3.0-or-later
// Wide and narrow strings of the runtime, and the default code page that every
// conversion between them goes through.
#pragma once

#include <string>
#include <string_view>

#include "nls/nls.h"

namespace rtl {

using NarrowString = std::string;   // bytes in a code page the holder names
using WideString = std::u16string;  // UTF-16

// The code page setting chosen once at start-up for every wide/narrow
// conversion: CP_THREAD_ACP where the platform resolves it per conversion.
nls::UINT DefaultCodePage();

// While one lives on a thread, the default code page stands there for the code
// page it stood for when the scope began, so that the locale is looked up once
// for a whole event however many conversions the event makes. Raises the
// out-of-memory error where the look-up runs out of memory.
class FixedDefaultCodePage {
 public:
  FixedDefaultCodePage();
  FixedDefaultCodePage(const FixedDefaultCodePage&) = delete;
  FixedDefaultCodePage& operator=(const FixedDefaultCodePage&) = delete;
  ~FixedDefaultCodePage();

 private:
  const nls::UINT* previous_;
  nls::UINT code_page_;
};

// Narrows with the default code page, flags 0 and no default character of our
// own. Embedded NULs are kept; the result's length is what the platform writes.
// Raises the out-of-memory error where memory or an int count runs short.
NarrowString WideToNarrow(std::u16string_view wide);

// Widens with the default code page and flags 0; out of memory as above.
WideString NarrowToWide(std::string_view narrow);

// Gives a string's storage back now instead of at the end of its scope.
template <class String>
void Release(String& text) {
  String().swap(text);
}

}  // namespace rtl

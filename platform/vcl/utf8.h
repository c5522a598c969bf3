// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 to UTF-16 and back through the national-language services' CP_UTF8:
// descriptions are stored in UTF-8, and messages on standard error are
// written in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// The UTF-16 form of `utf8`; nothing when it is not well-formed UTF-8
// (overlong forms, surrogates, values past U+10FFFF, cut-off sequences).
std::optional<std::u16string> FromUtf8(std::string_view utf8);

// The UTF-16 form of `utf8`, each ill-formed part read as U+FFFD.
std::u16string FromUtf8Replacing(std::string_view utf8);

// The UTF-8 form of `text`; a surrogate without its partner is written as
// U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace vcl

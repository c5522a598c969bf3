// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language, from translations built into
// the program: one file per language in gettext's PO format, built in as the
// resource "TRANSLATION_" and the language (TRANSLATION_zh_TW), keyed by the
// English text.
#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "rtl/strings.h"

namespace vcl {

// The translation of `text` into the first of the user's languages that the
// program has one for (the back end says which they are); `text` itself where
// there is none. Needs Application->Initialize() to have run.
rtl::WideString LoadResString(std::u16string_view text);

// The translated entries of a PO file: msgid to msgstr, without the header,
// untranslated and fuzzy entries. Nothing when the file is not one this
// reader understands (plain msgid and msgstr, in UTF-8).
std::optional<std::map<rtl::WideString, rtl::WideString>> ReadTranslations(std::string_view po);

}  // namespace vcl

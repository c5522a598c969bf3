// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/codepage/codeset_code_page.h"

#include <array>
#include <string>

namespace nls::detail {
namespace {

// Upper case without '-' and '_', so that the spellings glibc and users give match.
std::string Normalize(std::string_view codeset) {
  std::string result;
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    // Plain ASCII arithmetic keeps the result independent of the current locale, which toupper
    // would not.
    result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return result;
}

struct CodesetCodePage {
  std::string_view normalized;
  UINT code_page;
};

// Names here must be spelled as Normalize leaves them, upper case without '-' or '_', or they can
// never match: "iso_8859-1" is looked up as "ISO88591".
constexpr std::array kKnown = {
    CodesetCodePage{"GBK", 936},       CodesetCodePage{"GB2312", 936},
    CodesetCodePage{"GB18030", 936},   CodesetCodePage{"EUCCN", 936},
    CodesetCodePage{"BIG5", 950},      CodesetCodePage{"BIG5HKSCS", 950},
    CodesetCodePage{"ISO88591", 1252}, CodesetCodePage{"ISO885915", 1252},
    CodesetCodePage{"CP1252", 1252},
};

constexpr UINT kFallback = kGbkCodePage;

}  // namespace

UINT CodePageForCodeset(std::string_view codeset) {
  const std::string normalized = Normalize(codeset);
  for (const CodesetCodePage& known : kKnown) {
    if (known.normalized == normalized) return known.code_page;
  }
  // Reached when no whole name matched: "UTF-8" becomes "UTF8", which has no entry, and so gives
  // kGbkCodePage.
  return kFallback;
}

}  // namespace nls::detail

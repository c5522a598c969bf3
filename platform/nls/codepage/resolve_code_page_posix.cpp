// SPDX-License-Identifier: GPL-3.0-or-later
// No ANSI code page exists here; CP_ACP and CP_THREAD_ACP are read from the
// character set of the global and the calling thread's locale, at each call,
// so that a locale switched meanwhile takes effect at the next conversion.
#include <langinfo.h>
#include <locale.h>

#include <new>

#include "nls/codepage/code_page_availability.h"
#include "nls/codepage/code_page_table.h"
#include "nls/codepage/codeset_code_page.h"
#include "nls/nls.h"

namespace nls {
namespace {

UINT CodePageOfLocale(locale_t locale) {
  return detail::CodePageForCodeset(nl_langinfo_l(CODESET, locale));
}

// duplocale is the one portable way to name the global locale to nl_langinfo_l;
// it fails only for want of memory.
UINT GlobalCodePage() {
  locale_t global = duplocale(LC_GLOBAL_LOCALE);
  if (global == locale_t{}) throw std::bad_alloc();
  const UINT code_page = CodePageOfLocale(global);
  freelocale(global);
  return code_page;
}

}  // namespace

UINT ResolveCodePage(UINT CodePage) {
  if (CodePage == CP_ACP) return GlobalCodePage();
  if (CodePage != CP_THREAD_ACP) return CodePage;
  locale_t current = uselocale(locale_t{});
  if (current == LC_GLOBAL_LOCALE) return GlobalCodePage();
  return CodePageOfLocale(current);
}

const detail::CodePageTable* detail::TableForConversion(UINT code_page) {
  const UINT resolved = ResolveCodePage(code_page);
  if (IsCodePageWithdrawn(resolved)) return nullptr;
  if (IsCodePageOutOfMemory(resolved)) throw std::bad_alloc();
  return FindCodePageTable(resolved);
}

bool detail::IsUtf8ForConversion(UINT code_page) {
  if (code_page != CP_UTF8 || IsCodePageWithdrawn(CP_UTF8)) return false;
  if (IsCodePageOutOfMemory(CP_UTF8)) throw std::bad_alloc();
  return true;
}

}  // namespace nls

/*
 * Resolves the identifier first, so the withdrawal check and the table search both see the same
 * code page number.
 */
#include "nls/code_page_lookup.h"

#include "nls/code_page_availability.h"

namespace nls::detail {

const CodePageTable* TableForConversion(UINT code_page) {
  const UINT resolved = ResolveCodePage(code_page);
  if (IsCodePageWithdrawn(resolved)) return nullptr;
  return FindCodePageTable(resolved);
}

}  // namespace nls::detail

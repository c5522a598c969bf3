// Finds the table a conversion works with.
#pragma once

#include "nls/code_page_table.h"
#include "nls/nls.h"

namespace nls::detail {

// The table for a code page identifier (CP_ACP and CP_THREAD_ACP resolved), or
// null when this system lacks the code page or a test has withdrawn it.
const CodePageTable* TableForConversion(UINT code_page);

}  // namespace nls::detail

// The state behind nls::testing::SetCodePageAvailable, shared by both builds.
#pragma once

#include "nls/nls.h"

namespace nls::detail {

// True while a test has withdrawn the (already resolved) code page.
bool IsCodePageWithdrawn(UINT code_page);

// True while a test has withdrawn any code page; lets callers skip resolving.
bool AnyCodePageWithdrawn();

}  // namespace nls::detail

// SPDX-License-Identifier: GPL-3.0-or-later
// The state behind nls::testing::SetCodePageAvailable and
// SetCodePageOutOfMemory, shared by both builds.
#pragma once

#include "nls/nls.h"

namespace nls::detail {

// True while a test has withdrawn the (already resolved) code page.
bool IsCodePageWithdrawn(UINT code_page);

// True while a test has made conversions of the (already resolved) code page
// run out of memory.
bool IsCodePageOutOfMemory(UINT code_page);

// True while a test has withdrawn any code page or made one run out of
// memory; lets callers skip resolving.
bool AnyCodePageWithdrawn();

}  // namespace nls::detail

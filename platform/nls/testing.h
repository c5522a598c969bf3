// SPDX-License-Identifier: GPL-3.0-or-later
// Hooks for tests of code that runs on top of nls.
#pragma once

#include "nls/nls.h"

namespace nls::testing {

// While a code page is unavailable, MultiByteToWideChar and WideCharToMultiByte
// treat it as a code page the system lacks: they return 0 and report
// ERROR_INVALID_PARAMETER, also when they are asked for CP_ACP or
// CP_THREAD_ACP and that stands for it at the time. code_page is a real code
// page number. Every code page starts out available.
void SetCodePageAvailable(UINT code_page, bool available);

// While a code page is out of memory, the same functions fail for it as when
// an allocation of theirs fails: they return 0, write nothing and report
// ERROR_NOT_ENOUGH_MEMORY. Every code page starts out with memory.
void SetCodePageOutOfMemory(UINT code_page, bool out_of_memory);

// While the Traditional Chinese mapping is unavailable, LCMapStringA fails for
// it as for a locale the system lacks: it returns 0, writes nothing and
// reports ERROR_INVALID_PARAMETER. The mapping starts out available.
void SetTraditionalMappingAvailable(bool available);

}  // namespace nls::testing

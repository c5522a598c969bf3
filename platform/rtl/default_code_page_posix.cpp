// SPDX-License-Identifier: GPL-3.0-or-later
// No thread ANSI code page exists here; nls resolves CP_THREAD_ACP from the
// calling thread's locale at each conversion, which is what NT 5 does.
#include "strings.h"

namespace rtl {

nls::UINT DefaultCodePage() { return nls::CP_THREAD_ACP; }

}  // namespace rtl

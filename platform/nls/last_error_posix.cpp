// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/nls.h"

namespace nls {
namespace {

// Each thread has its own last error, as on Windows.
thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return last_error; }

void SetLastError(DWORD dwErrCode) { last_error = dwErrCode; }

}  // namespace nls

// SPDX-License-Identifier: GPL-3.0-or-later
// How the functions fail, as the Windows ones do: the error for GetLastError,
// and 0 for the caller.
#pragma once

#include "nls/nls.h"

namespace nls::detail {

inline int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace nls::detail

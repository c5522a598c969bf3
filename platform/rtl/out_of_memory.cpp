// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtl/out_of_memory.h"

#include <new>

#include "nls/nls.h"

namespace rtl {

void OutOfMemoryError() { throw std::bad_alloc(); }

int RaiseIfOutOfMemory(int result) {
  if (result != 0) return result;
  // A call that succeeds leaves the last error as it was: it is read only
  // after a failure.
  const nls::DWORD error = nls::GetLastError();
  if (error == nls::ERROR_NOT_ENOUGH_MEMORY || error == nls::ERROR_ARITHMETIC_OVERFLOW) {
    OutOfMemoryError();
  }
  return result;
}

}  // namespace rtl

// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's out-of-memory error, and how a national-language call that
// ran out of memory turns into it.
#pragma once

namespace rtl {

// Raises the runtime's out-of-memory error (std::bad_alloc).
[[noreturn]] void OutOfMemoryError();

// Returns the result of a national-language call. A call that returned 0
// because an allocation of its own failed (ERROR_NOT_ENOUGH_MEMORY) or because
// a count would not fit an int (ERROR_ARITHMETIC_OVERFLOW) raises the
// out-of-memory error instead; every other failure is returned as it is.
int RaiseIfOutOfMemory(int result);

}  // namespace rtl

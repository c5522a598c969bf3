// SPDX-License-Identifier: GPL-3.0-or-later
// Throwing std::bad_alloc takes memory for the exception itself; where even
// that is lacking the runtime aborts. A block kept aside from the start is
// given back at the first failed request, so that the failure can be thrown.
#pragma once

namespace s2big5 {

// Sets the block aside and makes giving it back the new handler; false when
// not even the block can be had.
bool KeepExceptionReserve();

// The new handler: gives the block back once, however many threads run out
// of memory at the same time, and removes itself, so that each request is
// tried once more and then throws.
void GiveBackExceptionReserve();

}  // namespace s2big5

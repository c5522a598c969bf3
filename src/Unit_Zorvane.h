// The main window and the conversion it runs.
#pragma once

#include "rtl/strings.h"

// Converts code page 936 text to Traditional Chinese in code page 950 (Big5).
// Reads Source up to its first NUL; Result receives the Big5 bytes.
void SimplifiedToBig5(rtl::NarrowString Source, rtl::NarrowString& Result);

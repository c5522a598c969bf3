# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for our own targets; third-party code is not built with these.
# Both targets build with GCC or Clang (the Windows one with mingw-w64).
function(zorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion $<$<BOOL:${ZORVANE_WERROR}>:-Werror>)
endfunction()

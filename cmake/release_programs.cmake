# SPDX-License-Identifier: GPL-3.0-or-later
# The programs as a release build makes them, for the tests that run them under
# address-space limits. The sanitizers reserve terabytes of address space, so a
# sanitized build gets them from one release build of its own, made beside it;
# any other build runs its own programs.
#   zorvane_release_program(<variable> <target>): the path of <target>'s program.
set(_release_program_zorvane src/zorvane)
set(_release_program_s2big5 tools/s2big5/s2big5)
if(ZORVANE_SANITIZE OR ZORVANE_THREAD_SANITIZER)
  set(_release_programs_beside ON)
else()
  set(_release_programs_beside OFF)
endif()
if(_release_programs_beside)
  include(ExternalProject)
  ExternalProject_Add(release_programs
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/release-programs
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target zorvane s2big5
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
endif()

function(zorvane_release_program variable target)
  if(NOT DEFINED _release_program_${target})
    message(FATAL_ERROR "zorvane_release_program: no release build of ${target}")
  endif()
  if(_release_programs_beside)
    set(${variable} ${CMAKE_BINARY_DIR}/release-programs/${_release_program_${target}} PARENT_SCOPE)
  else()
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

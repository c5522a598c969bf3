# SPDX-License-Identifier: GPL-3.0-or-later
# The programs as a release build makes them, for the tests that run them under
# address-space limits. The sanitizers reserve terabytes of address space, so a
# sanitized build gets them from one release build of its own, made beside it;
# any other build runs its own programs.
#   zorvane_release_program(<variable> <target>): the path of <target>'s program.
# Release programs made elsewhere may stand in (scripts/test gives those of the
# Debian package, so that one release build serves both): when
# ZORVANE_RELEASE_PROGRAMS in the environment names their directory, the build
# beside is not made and the tests run those programs instead.
set(_release_program_zorvane src/zorvane)
set(_release_program_s2big5 tools/s2big5/s2big5)
if(ZORVANE_SANITIZE OR ZORVANE_THREAD_SANITIZER)
  set(_release_programs_beside ON)
else()
  set(_release_programs_beside OFF)
endif()
if(_release_programs_beside)
  set(_release_programs_dir ${CMAKE_BINARY_DIR}/release-programs)
  # Always run, so that the release programs follow every change to the sources.
  add_custom_target(release_programs ALL
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/build-release-programs.sh ${CMAKE_COMMAND}
            ${CMAKE_GENERATOR} ${PROJECT_SOURCE_DIR} ${_release_programs_dir} zorvane s2big5
    COMMENT "Building the release programs beside this build"
    USES_TERMINAL VERBATIM)
endif()

function(zorvane_release_program variable target)
  if(NOT DEFINED _release_program_${target})
    message(FATAL_ERROR "zorvane_release_program: no release build of ${target}")
  endif()
  if(_release_programs_beside)
    set(${variable} ${_release_programs_dir}/${_release_program_${target}} PARENT_SCOPE)
  else()
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

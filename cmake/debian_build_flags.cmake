# The Debian package is built with the flags that dpkg-buildflags gives, as
# Debian's own packages are: optimisation, -g, the hardening flags
# (fortified functions, stack protector, read-only relocations, immediate
# binding) and CPPFLAGS, which CMake does not read by itself.
option(ZORVANE_DEBIAN_BUILD_FLAGS "Build with the flags that dpkg-buildflags gives" OFF)
if(NOT ZORVANE_DEBIAN_BUILD_FLAGS)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(_zorvane_debian_flag name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
_zorvane_debian_flag(CPPFLAGS _cppflags)
_zorvane_debian_flag(CFLAGS _cflags)
_zorvane_debian_flag(CXXFLAGS _cxxflags)
_zorvane_debian_flag(LDFLAGS _ldflags)
string(APPEND CMAKE_C_FLAGS " ${_cflags} ${_cppflags}")
string(APPEND CMAKE_CXX_FLAGS " ${_cxxflags} ${_cppflags}")
foreach(_kind EXE SHARED MODULE)
  string(APPEND CMAKE_${_kind}_LINKER_FLAGS " ${_ldflags}")
endforeach()
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${_ldflags}")

# Run by CPack on the staged installation before it builds the Debian package,
# doing what Debian's own tools do: compresses every manual page and the
# changelog with gzip -9n (no name, no time stamp: reproducible), and strips
# from every program the sections that only say which compiler made it.
find_program(GZIP gzip REQUIRED)
find_program(STRIP strip REQUIRED)
set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

file(GLOB_RECURSE _docs LIST_DIRECTORIES false "${_root}/*/share/man/*"
     "${_root}/*/share/doc/*/changelog")
foreach(_doc IN LISTS _docs)
  if(NOT _doc MATCHES "\\.gz$")
    execute_process(COMMAND ${GZIP} -9nf ${_doc} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(GLOB_RECURSE _programs LIST_DIRECTORIES false "${_root}/*/bin/*")
foreach(_program IN LISTS _programs)
  file(READ ${_program} _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note ${_program}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

# SPDX-License-Identifier: GPL-3.0-or-later
# vcl_embed_resources(<target> <NAME> <file> [<NAME> <file>]...)
# Builds the files into <target> as named resources (see resources.h). The
# generated source is rewritten whenever one of the files changes.
# The script sits next to this file.

function(vcl_embed_resources target)
  set(_pairs ${ARGN})
  list(LENGTH _pairs _count)
  math(EXPR _odd "${_count} % 2")
  if(_count EQUAL 0 OR _odd)
    message(FATAL_ERROR "vcl_embed_resources: expected pairs of NAME and file")
  endif()
  set(_files)
  set(_args)
  while(_pairs)
    list(POP_FRONT _pairs _name _file)
    get_filename_component(_file ${_file} ABSOLUTE)
    list(APPEND _files ${_file})
    list(APPEND _args "${_name}=${_file}")
  endwhile()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "|" _joined "${_args}")
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} "-DRESOURCES=${_joined}" -DOUTPUT=${_out} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_resources_script.cmake
    DEPENDS ${_files} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_resources_script.cmake
    COMMENT "Building resources into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
  target_link_libraries(${target} PRIVATE vcl_resources)
endfunction()

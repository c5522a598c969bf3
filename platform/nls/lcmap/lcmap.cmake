# SPDX-License-Identifier: GPL-3.0-or-later
# Simplified-to-Traditional mapping behind LCMapStringA: ours on every system.
# The tables are compiled in from the text data in data/s2t/ (another
# directory in the same layout may stand in, to try tables before they land).
set(ZORVANE_S2T_DATA ${PROJECT_SOURCE_DIR}/data/s2t CACHE PATH
    "Directory of the Simplified-to-Traditional tables compiled in")
# The tables and the code that builds the phrase index from them, for the
# library and for the tool that writes the index out at build time.
add_library(nls_s2t_tables OBJECT lcmap/s2t/mapping_index.cpp
                                  ${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp)
target_include_directories(nls_s2t_tables PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
zorvane_warnings(nls_s2t_tables)
set(_s2t_compiler ${PROJECT_SOURCE_DIR}/tools/s2t/compile_s2t_tables.py)
set(_s2t_data ${ZORVANE_S2T_DATA}/characters.txt ${ZORVANE_S2T_DATA}/phrases.txt
    ${ZORVANE_S2T_DATA}/character_costs.txt)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp
  COMMAND Python3::Interpreter ${_s2t_compiler} ${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp
          ${_s2t_data}
  # The compiler reads its rows through tab_rows.py.
  DEPENDS ${_s2t_compiler} ${PROJECT_SOURCE_DIR}/tools/s2t/tab_rows.py ${_s2t_data}
  COMMENT "Compiling the Simplified-to-Traditional tables"
  VERBATIM)
target_sources(nls PRIVATE $<TARGET_OBJECTS:nls_s2t_tables>)

# The phrase index as constant data, written out as a block of bytes by a tool
# of the build and embedded with .incbin, so that a program starts without
# building it (about 8 MB, most of it never read for a short text) and the
# build compiles no source of that size. Where the build cannot run its own
# tools, or the program must stay small (the 32-bit Windows exe), it is built
# at first use.
if(CMAKE_CROSSCOMPILING OR WIN32)
  set(_s2t_prebuilt_default OFF)
else()
  set(_s2t_prebuilt_default ON)
endif()
option(ZORVANE_S2T_PREBUILT_INDEX "Compile in the phrase index as constant data"
       ${_s2t_prebuilt_default})
if(ZORVANE_S2T_PREBUILT_INDEX)
  target_sources(nls_s2t_tables PRIVATE lcmap/s2t/mapping_index_blob.cpp)
  add_executable(write_s2t_index ${PROJECT_SOURCE_DIR}/tools/s2t/write_s2t_index.cpp
                                 $<TARGET_OBJECTS:nls_s2t_tables>)
  target_include_directories(write_s2t_index PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  zorvane_warnings(write_s2t_index)
  # The tool links the tables: a change of the tables rebuilds it, and so the block.
  set(_s2t_index_blob ${CMAKE_CURRENT_BINARY_DIR}/s2t_index.bin)
  add_custom_command(
    OUTPUT ${_s2t_index_blob}
    COMMAND write_s2t_index ${_s2t_index_blob}
    DEPENDS write_s2t_index
    COMMENT "Writing out the Simplified-to-Traditional phrase index"
    VERBATIM)
  add_custom_target(nls_s2t_index_blob DEPENDS ${_s2t_index_blob})
  add_dependencies(nls nls_s2t_index_blob)
  set(_s2t_embedded ${CMAKE_CURRENT_SOURCE_DIR}/lcmap/s2t/mapping_index_embedded.cpp)
  set_source_files_properties(${_s2t_embedded} PROPERTIES
    OBJECT_DEPENDS ${_s2t_index_blob}
    COMPILE_DEFINITIONS "ZORVANE_S2T_INDEX_BLOB=\"${_s2t_index_blob}\"")
  target_sources(nls PRIVATE ${_s2t_embedded})
else()
  target_sources(nls PRIVATE lcmap/s2t/mapping_index_at_start.cpp)
endif()

target_sources(nls PRIVATE
  lcmap/gbk_pairs.cpp
  lcmap/lcmap_string.cpp
  lcmap/lcmap_traditional.cpp
  lcmap/s2t/traditional_mapping.cpp
  lcmap/traditional_pairs.cpp)

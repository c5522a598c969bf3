# Simplified-to-Traditional mapping behind LCMapStringA: ours on every system.
# The tables are compiled in from the text data in data/s2t/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_s2t_data ${PROJECT_SOURCE_DIR}/data/s2t/characters.txt ${PROJECT_SOURCE_DIR}/data/s2t/phrases.txt)
set(_s2t_tables ${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp)
add_custom_command(
  OUTPUT ${_s2t_tables}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/s2t/compile_s2t_tables.py
          ${_s2t_tables} ${_s2t_data}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/s2t/compile_s2t_tables.py ${_s2t_data}
  COMMENT "Compiling the Simplified-to-Traditional tables"
  VERBATIM)
target_sources(nls PRIVATE
  ${_s2t_tables}
  lcmap_availability.cpp
  lcmap_string.cpp
  lcmap_traditional.cpp
  s2t/mapping_index.cpp
  s2t/traditional_mapping.cpp)

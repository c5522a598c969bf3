# Simplified-to-Traditional mapping behind LCMapStringA: ours on every system.
# The tables are compiled in from the text data in data/s2t/ (another
# directory in the same layout may stand in, to try tables before they land).
set(ZORVANE_S2T_DATA ${PROJECT_SOURCE_DIR}/data/s2t CACHE PATH
    "Directory of the Simplified-to-Traditional tables compiled in")
nls_compile_tables(${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp
                   ${PROJECT_SOURCE_DIR}/tools/s2t/compile_s2t_tables.py
                   "Compiling the Simplified-to-Traditional tables"
                   ${ZORVANE_S2T_DATA}/characters.txt ${ZORVANE_S2T_DATA}/phrases.txt
                   ${ZORVANE_S2T_DATA}/character_costs.txt)
# The compiler reads its rows through this module.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/s2t_tables.cpp APPEND
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/s2t/tab_rows.py)
target_sources(nls PRIVATE
  lcmap/gbk_pairs.cpp
  lcmap/lcmap_string.cpp
  lcmap/lcmap_traditional.cpp
  lcmap/s2t/mapping_index.cpp
  lcmap/s2t/traditional_mapping.cpp
  lcmap/traditional_pairs.cpp)

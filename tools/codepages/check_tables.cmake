# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the tables committed in data/codepages/ are not what the generator
# makes of its pinned inputs now. Run by the test codepages.tables_up_to_date:
#   cmake -DGENERATOR=<make_codepage_data> -DDIVERGENCES=<dir> -DCOMMITTED=<dir>
#         -DFRESH=<scratch dir> -P check_tables.cmake
file(REMOVE_RECURSE "${FRESH}")
file(MAKE_DIRECTORY "${FRESH}")
execute_process(COMMAND "${GENERATOR}" "${DIVERGENCES}" "${FRESH}" RESULT_VARIABLE result
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_codepage_data failed: ${result}")
endif()

file(GLOB made RELATIVE "${FRESH}" "${FRESH}/cp*.txt")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/cp*.txt")
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "the generator makes ${made}, but ${committed} are committed")
endif()
set(stale)
foreach(name IN LISTS made)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${COMMITTED}/${name}"
                          "${FRESH}/${name}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
    execute_process(COMMAND diff -u "${COMMITTED}/${name}" "${FRESH}/${name}"
                    OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 3000 difference)
    message("${difference}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "stale in data/codepages/: ${stale}; regenerate them with "
                      "cmake --build <build dir> --target regen-codepages")
endif()
message("data/codepages/: ${made} are what the generator makes")

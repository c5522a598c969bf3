# SPDX-License-Identifier: GPL-3.0-or-later
# Code page conversions. On Windows they forward to the system; elsewhere they
# run on tables compiled in from the text data in data/codepages/.
target_sources(nls PRIVATE codepage/code_page_availability.cpp codepage/utf8_sequence.cpp)

if(WIN32)
  target_sources(nls PRIVATE codepage/code_pages_win32.cpp)
else()
  set(_code_page_data
      ${PROJECT_SOURCE_DIR}/data/codepages/cp936.txt
      ${PROJECT_SOURCE_DIR}/data/codepages/cp950.txt
      ${PROJECT_SOURCE_DIR}/data/codepages/cp1252.txt
      ${PROJECT_SOURCE_DIR}/data/codepages/cp949.txt
      ${PROJECT_SOURCE_DIR}/data/codepages/cp1250.txt
      ${PROJECT_SOURCE_DIR}/data/codepages/cp1251.txt)
  nls_compile_tables(${CMAKE_CURRENT_BINARY_DIR}/code_page_tables.cpp
                     ${PROJECT_SOURCE_DIR}/tools/codepages/compile_tables.py
                     "Compiling the code page tables" ${_code_page_data})
  target_sources(nls PRIVATE
    codepage/code_page_flat_tables.cpp
    codepage/codeset_code_page.cpp
    codepage/multi_byte_to_wide_char.cpp
    codepage/resolve_code_page_posix.cpp
    codepage/utf8_conversions.cpp
    codepage/wide_char_to_multi_byte.cpp
    last_error_posix.cpp)
endif()

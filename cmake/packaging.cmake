# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the packages. On Linux: the programs in bin/, the desktop
# entry, icons, software centre metadata and manual pages under share/; the
# Debian package is made from that installation by debian/ (dpkg-buildpackage),
# which adds the copyright file and the changelog and compresses the manual
# pages. On Windows: the exe and its text files side by side;
# `cpack --preset windows-release` makes the ZIP.
include(GNUInstallDirs)

if(NOT WIN32)
  set(_linux ${PROJECT_SOURCE_DIR}/res/linux)
  install(TARGETS zorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${_linux}/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_linux}/org.zorvane.zorvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${_linux}/zorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  return()
endif()

# The ZIP's text files get CRLF line ends and a .txt name, so that a double
# click opens them in Notepad, which shows them as written.
function(zorvane_windows_text source name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/windows-text/${name})
  file(WRITE ${output} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${output} DESTINATION .)
endfunction()

install(TARGETS zorvane RUNTIME DESTINATION .)
zorvane_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
zorvane_windows_text(${PROJECT_SOURCE_DIR}/NOTICE NOTICE.txt)
zorvane_windows_text(${PROJECT_SOURCE_DIR}/res/windows/README.txt README.txt)

set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR "Zorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zorvane-${PROJECT_VERSION}-windows-x86)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

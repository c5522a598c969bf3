# Installation and the packages. On Linux: the program in bin/, its desktop
# entry, icons, software centre metadata, manual page and, under share/doc,
# the copyright file and the changelog; `cpack --preset deb` makes the Debian
# package of everything that `cmake --install` installs. On Windows: the exe,
# LICENSE, NOTICE and a read-me side by side; `cpack --preset windows-release`
# makes the ZIP.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR "Zorvane developers")
set(CPACK_PACKAGE_CONTACT "Zorvane developers <developers@zorvane.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zorvane.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS zorvane RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE
                ${PROJECT_SOURCE_DIR}/res/windows/README.txt
          DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zorvane-${PROJECT_VERSION}-windows-x86)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

set(_linux ${PROJECT_SOURCE_DIR}/res/linux)
install(TARGETS zorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_linux}/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_linux}/org.zorvane.zorvane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${_linux}/zorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_linux}/debian/copyright ${_linux}/debian/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGE_DESCRIPTION [=[
One window: type or paste Simplified Chinese text into the upper box, press
the button, and the lower box receives the text converted to Traditional
Chinese and encoded in Big5. The conversion maps whole phrases where a
Simplified character has more than one Traditional form, and keeps to the
characters that Big5 holds.
.
The output box shows the Big5 bytes read as text of the locale's code page:
under a Big5 locale the Traditional characters themselves, elsewhere the
bytes read as GBK, which saved as GBK give the Big5 file.]=])
# Qt and the C++ runtime from the binaries; the font the window asks for by
# name; Qt's own texts (the boxes' context menu) in the user's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Every package of the project is monolithic: it holds every installed component.
set(CPACK_DEB_COMPONENT_INSTALL OFF)
# Manual pages and the changelog compressed, programs stripped, as Debian's tools do.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_prepare_package.cmake)
include(CPack)

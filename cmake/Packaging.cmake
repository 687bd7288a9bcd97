# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes telvaro_<version>-1_<arch>.deb
# with the dependencies dpkg-shlibdeps computes from the installed programs.
include(GNUInstallDirs)

# Debian's documentation folder of the package: the copyright and the changelog, the
# latter compressed without name or time, so the same text gives the same bytes.
set(TELVARO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/telvaro)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
  COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP_PROGRAM}
          ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(telvaro_changelog ALL DEPENDS ${_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${_changelog}
  DESTINATION ${TELVARO_DOC_DIR})

# Folders as Debian wants them (0755), whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telvaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ruvank)
set(CPACK_PACKAGE_CONTACT "Ruvank <ruvank@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "day-by-day tally of make-up prayers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/ruvank/telvaro)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Not a library, so dpkg-shlibdeps cannot see it: the Turkish texts of Qt's own buttons.
# (Qt's platform plugins come with libqt6gui6's own recommendation.)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# CPack puts the summary first and indents these lines; an empty line parts paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
  "Telvaro keeps the tally of make-up prayers (kaza namazı) in password-gated
record files (*.nmz). For every day the user ticks which of the six prayers
(Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir) were made up; the window shows,
for each prayer, this month's count and the total.

The package holds the Turkish window program and telvaro-book, a
command-line companion that shows, exports and copies record books.")
include(CPack)

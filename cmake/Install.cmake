# What cmake --install and the Debian package add to the installation folder that the programs
# and the data folders bring themselves: the update and repair helpers, the links in bin/, the
# package settings. Included last, when every target of the tree is known.

# The helpers join the programs once the tree builds them: a target is installed as one (unless
# it is a program already), a script the build puts beside the programs is taken from there.
get_property(_tessaro_programs GLOBAL PROPERTY TESSARO_PROGRAMS)
foreach(helper tessaro_fix tessaro_update.sh)
  if(TARGET ${helper})
    if(NOT "${helper}" IN_LIST _tessaro_programs)
      install(TARGETS ${helper} RUNTIME DESTINATION "${TESSARO_INSTALL_DIR}")
    endif()
  else()
    install(CODE "
      if(EXISTS \"${TESSARO_INSTALL_TREE}/${helper}\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${TESSARO_INSTALL_DIR}\"
             TYPE PROGRAM FILES \"${TESSARO_INSTALL_TREE}/${helper}\")
      endif()")
  endif()
endforeach()

# bin/ holds relative links: the programs find their folder through their own resolved file, so
# the installation works below any prefix and inside a package's staging root.
file(RELATIVE_PATH _tessaro_link_base "/prefix/bin" "/prefix/${TESSARO_INSTALL_DIR}")
foreach(program tessaro tessaro-cli)
  install(CODE "
    set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    message(STATUS \"Installing: \${_link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK \"${_tessaro_link_base}/${program}\" \"\${_link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_link}\")")
endforeach()

# The Debian package: tools/make-package.sh, or cpack -G DEB in a built tree. The maintainer is
# named here only; the changelog and the copyright file take it from here.
set(TESSARO_PACKAGE_MAINTAINER "Korvane Projekttechnik <tessaro@korvane.de>")

# What every Debian package carries beside its files: copyright, changelog, manual pages, the
# latter two compressed. The dates are the build's (SOURCE_DATE_EPOCH fixes them).
set(_pkg_src "${PROJECT_SOURCE_DIR}/resources/package")
set(_pkg_out "${PROJECT_BINARY_DIR}/package")
string(TIMESTAMP TESSARO_RELEASE_YEAR "%Y" UTC)
string(TIMESTAMP TESSARO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${_pkg_src}/copyright.in" "${_pkg_out}/copyright" @ONLY)
configure_file("${_pkg_src}/changelog.in" "${_pkg_out}/changelog" @ONLY)
set(_pkg_gzipped)
foreach(_doc "${_pkg_out}/changelog" "${_pkg_src}/tessaro.1" "${_pkg_src}/tessaro-cli.1")
  get_filename_component(_name "${_doc}" NAME)
  add_custom_command(OUTPUT "${_pkg_out}/${_name}.gz"
    COMMAND gzip -9n -c "${_doc}" > "${_pkg_out}/${_name}.gz"
    DEPENDS "${_doc}" VERBATIM)
  list(APPEND _pkg_gzipped "${_pkg_out}/${_name}.gz")
endforeach()
add_custom_target(tessaro_package_docs ALL DEPENDS ${_pkg_gzipped})
install(FILES "${_pkg_out}/copyright" "${_pkg_out}/changelog.gz" DESTINATION share/doc/tessaro)
install(FILES "${_pkg_out}/tessaro.1.gz" "${_pkg_out}/tessaro-cli.1.gz" DESTINATION share/man/man1)
install(FILES "${_pkg_src}/lintian-overrides" DESTINATION share/lintian/overrides RENAME tessaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Technischer Rechner für Spaltsiebe")
# Lines of at most 79 characters; CPack keeps them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tessaro berechnet für Projektingenieure und Arbeitsvorbereiter Spaltrohre und"
  "Siebkörbe aus profiliertem Draht: Festigkeit, Hydraulik, Statik, Mengen,"
  "Fertigungseinheiten, Umrechnungen und Verpackung. Jede Berechnung lässt sich"
  "als Bericht drucken und als Berechnungsdatei speichern."
  ""
  "tessaro-cli rechnet und druckt dieselben Seiten ohne Bildschirm.")
set(CPACK_PACKAGE_CONTACT "${TESSARO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Strip leaves the compilers' version notes in .comment; the package needs none of them.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/PackageTidy.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linked libraries do not name them: the database drivers, the fonts
# the window and the reports are drawn with, and Qt's German texts of its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-mysql, fonts-liberation2, fonts-crosextra-carlito, qt6-translations-l10n")
include(CPack)

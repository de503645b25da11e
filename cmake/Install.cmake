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

# The Debian package: tools/make-package.sh, or cpack -G DEB in a built tree.
set(TESSARO_PACKAGE_MAINTAINER "Tessaro maintainers <tessaro@localhost>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Technischer Rechner für Spaltsiebe")
set(CPACK_PACKAGE_DESCRIPTION
    "Festigkeit, Hydraulik, Statik, Mengen und Umrechnungen für Spaltsiebe berechnen und als Bericht drucken; tessaro-cli rechnet und druckt ohne Bildschirm.")
set(CPACK_PACKAGE_CONTACT "${TESSARO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linked libraries do not name them: the database drivers and the fonts
# the window and the reports are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-mysql, fonts-liberation2, fonts-crosextra-carlito")
include(CPack)

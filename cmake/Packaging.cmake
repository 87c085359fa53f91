# Install rules for the program and its desktop integration, and the Debian package.
# The bundled course installs itself to ${CMAKE_INSTALL_DATADIR}/velnor/course
# (course/CMakeLists.txt); the desktop entry starts the program there.

set(VELNOR_APP_ID io.github.velnor.Velnor)
set(VELNOR_ICON_SIZES 16 32 48 64 128 256)
set(velnor_pkg_src ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(velnor_pkg_bin ${CMAKE_CURRENT_BINARY_DIR}/packaging)

install(TARGETS velnor velnor-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry's Path and Exec are written at install time, from the prefix the
# install really uses.
install(CODE "
    set(VELNOR_APP_ID \"${VELNOR_APP_ID}\")
    set(VELNOR_DESKTOP_TEMPLATE \"${velnor_pkg_src}/${VELNOR_APP_ID}.desktop.in\")
    set(VELNOR_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VELNOR_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(VELNOR_WORK_DIR \"${velnor_pkg_bin}\")
    include(\"${velnor_pkg_src}/InstallDesktopEntry.cmake\")
")

configure_file(${velnor_pkg_src}/${VELNOR_APP_ID}.metainfo.xml.in ${velnor_pkg_bin}/${VELNOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${velnor_pkg_bin}/${VELNOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN LISTS VELNOR_ICON_SIZES)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/velnor-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VELNOR_APP_ID}.png)
endforeach()

# Manual pages and the package's changelog, compressed as Debian wants them (-n: no
# time stamp, so the build is reproducible).
set(velnor_man_pages "")
foreach(page velnor velnor-check)
    configure_file(${velnor_pkg_src}/${page}.1.in ${velnor_pkg_bin}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${velnor_pkg_bin}/${page}.1.gz
                       COMMAND gzip -9n -c ${velnor_pkg_bin}/${page}.1 > ${velnor_pkg_bin}/${page}.1.gz
                       DEPENDS ${velnor_pkg_bin}/${page}.1 VERBATIM)
    list(APPEND velnor_man_pages ${velnor_pkg_bin}/${page}.1.gz)
endforeach()
add_custom_command(OUTPUT ${velnor_pkg_bin}/changelog.gz
                   COMMAND gzip -9n -c ${velnor_pkg_src}/changelog > ${velnor_pkg_bin}/changelog.gz
                   DEPENDS ${velnor_pkg_src}/changelog VERBATIM)
add_custom_target(velnor_docs ALL DEPENDS ${velnor_man_pages} ${velnor_pkg_bin}/changelog.gz)
install(FILES ${velnor_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${velnor_pkg_src}/copyright ${velnor_pkg_bin}/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/docs/course-format.md
              ${CMAKE_CURRENT_SOURCE_DIR}/docs/keyboard.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${velnor_pkg_src}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velnor)

# Debian package: `cpack` in the build tree; the package installs under /usr whatever
# prefix the build tree was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velnor)
set(CPACK_PACKAGE_VENDOR "The Velnor developers")
set(CPACK_PACKAGE_CONTACT "The Velnor developers <velnor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study program for the C and C++ programming languages")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/velnor/velnor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# The desktop entry is written from the prefix seen at install time, so CPack must
# install with the package's own prefix into a DESTDIR, not into a staging prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velnor shows a course on the C and C++ programming languages in one
full-screen window: a menu of course sections beside a built-in web
browser. It starts the example programs that the pages link to in a
terminal window and searches the whole course for a word.
.
The bundled sample course (pages, sources and built example programs) is
installed with the program, and velnor-check checks a course of one's own
as Velnor treats it. All of the program's texts are Romanian.")
# dpkg-shlibdeps finds the shared libraries; it cannot see what Qt and the course
# load at run time: the X11 platform plugin, Qt WebEngine's helper process, the
# fonts the pages ask for, the font with the control pictures (U+2400) that the viewer shows control
# characters as (FreeMono: no other font of Debian's main set has them), and the terminal the
# example programs run in (any will do; a VTE terminal, which a screen reader can read, is suggested).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6webenginecore6-bin, fonts-liberation2, fonts-dejavu-core, fonts-freefont-ttf, xterm | x-terminal-emulator")
# The compilers for the student's own code (F9 in the viewer); the reader works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, gcc, g++")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-terminal | mate-terminal | xfce4-terminal")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)

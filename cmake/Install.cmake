# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Zirbel as a desktop program, and the Debian package made from the
# same rules (cpack -G DEB).
#
#   bin/zirbel                                  launcher: per-user folder, then the program
#   libexec/zirbel/zirbel                       the program itself
#   share/zirbel/Zasoby/*.wav                   the recordings made by the build
#   share/zirbel/pomoc.html                     the help for parents and teachers
#   share/applications/<id>.desktop             menu entry
#   share/metainfo/<id>.metainfo.xml            AppStream description
#   share/icons/hicolor/scalable/apps/<id>.svg  icon
#   share/doc/zirbel/copyright                  licence (GPL-3.0-or-later), Debian's format
#
# The program reads and saves its settings in "Zasoby" of its current
# directory, so it is never started straight from the menu: the launcher
# prepares ${XDG_DATA_HOME:-~/.local/share}/zirbel/Zasoby for the user and
# starts the program there.
include(GNUInstallDirs)

set(ZIRBEL_APP_ID "org.example.zirbel")
set(ZIRBEL_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/zirbel")
set(ZIRBEL_RECORDINGS_DIR "${CMAKE_INSTALL_DATADIR}/zirbel/Zasoby")

# The launcher finds the program and the recordings relative to itself.
file(RELATIVE_PATH ZIRBEL_BIN_TO_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zirbel/zirbel")
file(RELATIVE_PATH ZIRBEL_BIN_TO_RECORDINGS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/zirbel/Zasoby")
# The program finds its help relative to itself.
file(RELATIVE_PATH ZIRBEL_PROGRAM_TO_HELP "${CMAKE_INSTALL_FULL_LIBEXECDIR}/zirbel"
     "${CMAKE_INSTALL_FULL_DATADIR}/zirbel/pomoc.html")
target_compile_definitions(zirbel_core PRIVATE ZIRBEL_HELP_FROM_PROGRAM="${ZIRBEL_PROGRAM_TO_HELP}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/zirbel.sh.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/zirbel @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/${ZIRBEL_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/${ZIRBEL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS zirbel RUNTIME DESTINATION "${ZIRBEL_PROGRAM_DIR}")
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/packaging/zirbel DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES packaging/${ZIRBEL_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${ZIRBEL_APP_ID}.metainfo.xml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES packaging/${ZIRBEL_APP_ID}.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES packaging/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES help/pomoc.html DESTINATION "${CMAKE_INSTALL_DATADIR}/zirbel")

# The recordings are listed only once the build has made them, so they are
# looked up when installing. A package without them would be mute: refuse.
set(ZIRBEL_BUILD_RESOURCES "${CMAKE_BINARY_DIR}/Zasoby")
if(IS_ABSOLUTE "${ZIRBEL_RECORDINGS_DIR}")
  set(ZIRBEL_RECORDINGS_DEST "${ZIRBEL_RECORDINGS_DIR}")
else()
  set(ZIRBEL_RECORDINGS_DEST "\${CMAKE_INSTALL_PREFIX}/${ZIRBEL_RECORDINGS_DIR}")
endif()
string(CONFIGURE [[
  file(GLOB zirbel_recordings "@ZIRBEL_BUILD_RESOURCES@/*.wav")
  if(NOT zirbel_recordings)
    message(FATAL_ERROR "No recordings in @ZIRBEL_BUILD_RESOURCES@: build the program first")
  endif()
  file(INSTALL ${zirbel_recordings} DESTINATION "@ZIRBEL_RECORDINGS_DEST@"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
]] zirbel_install_recordings @ONLY)
install(CODE "${zirbel_install_recordings}")

# --- Debian package -----------------------------------------------------------
set(CPACK_PACKAGE_NAME "zirbel")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Zirbel developers")
# The project has no home page or address of its own yet: the package names none.
set(CPACK_PACKAGE_CONTACT "The Zirbel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Polish words for where things are, for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zirbel teaches young children the Polish words for spatial relations (on,
under, in, next to, behind, between, above, on the edge of). The child drags
a ball, a picture or a lamp bulb in a drawn room to the place that a spoken
and written command names. An adult chooses the exercises and how they are
presented.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The commands and rewards are spoken: a sound server belongs on the machine.
# The windows ask for Arial and Arial Narrow, which fontconfig maps to the
# metric-compatible Liberation fonts. Qt's own texts (the file dialog's) come
# in Polish from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, fonts-liberation, qt6-translations-l10n")
# The dependencies are those of the libraries the program links, as
# dpkg-shlibdeps finds them; without it, the Qt 6.4 runtime of Debian 12.
# The history's SQLite driver is a plugin Qt loads at run time, which
# dpkg-shlibdeps cannot see: it is named in any case (CPack adds what
# dpkg-shlibdeps finds to this list).
find_program(ZIRBEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZIRBEL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite (>= 6.4.2)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4.2), libqt6gui6 (>= 6.4.2), libqt6widgets6 (>= 6.4.2), libqt6multimedia6 (>= 6.4.2), libqt6sql6 (>= 6.4.2), libqt6sql6-sqlite (>= 6.4.2), libqt6charts6 (>= 6.4.2), libstdc++6 (>= 12), libgcc-s1 (>= 3.0), libc6 (>= 2.34)")
endif()
include(CPack)

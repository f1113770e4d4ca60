# Install rules and the Debian package.
#
#   cmake --install build --prefix P   puts the game under P (bin, share, lib/systemd)
#   cd build && cpack -G DEB           makes corvana_<version>_<arch>.deb of the same files

# The desktop's name for the game: its menu entry, icon and AppStream
# component are all called by it.
set(CORVANA_APP_ID "org.corvana.Corvana")

install(TARGETS corvana corvana-sim corvana-timeservice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The whole folder, so every page's new artwork and sounds come along.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CORVANA_INSTALLED_ASSET_SUBDIR})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installs `source` compressed as Debian keeps documents (-n: no name or time
# stamp inside, so the same text gives the same bytes) under `destination`.
set(CORVANA_GZIPPED)
function(corvana_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_BINARY_DIR}/gzipped/${destination}/${name}.gz)
  get_filename_component(folder ${gzipped} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${gzipped}
    COMMAND gzip -9 -n -c ${source} > ${gzipped}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  set(CORVANA_GZIPPED ${CORVANA_GZIPPED} ${gzipped} PARENT_SCOPE)
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

# The release history, and a manual page for each program.
corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
foreach(page corvana.6 corvana-sim.1 corvana-timeservice.8)
  string(REGEX REPLACE ".*\\." "" section ${page})
  corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(corvana_gzipped ALL DEPENDS ${CORVANA_GZIPPED})

# --- desktop integration: menu entry, AppStream data, icons from the artwork
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CORVANA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CORVANA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

file(GLOB_RECURSE CORVANA_ART_MANIFESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
set(CORVANA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CORVANA_ICON_STAMP ${CORVANA_ICON_DIR}/hicolor/scalable/apps/${CORVANA_APP_ID}.svg)
add_custom_command(
  OUTPUT ${CORVANA_ICON_STAMP}
  COMMAND corvana-icons ${CMAKE_SOURCE_DIR}/assets ${CORVANA_ICON_DIR} ${CORVANA_APP_ID}
  DEPENDS corvana-icons ${CORVANA_ART_MANIFESTS}
  COMMENT "Drawing the application icon from the artwork")
add_custom_target(corvana_icons ALL DEPENDS ${CORVANA_ICON_STAMP})
install(DIRECTORY ${CORVANA_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# --- the time service as a system service (installed disabled). The unit names
# the binary by its installed path, known only when installing (a package is
# staged under another prefix than the one configured), so the unit is written
# straight into its place then.
install(CODE "
  set(CORVANA_TIMESERVICE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/corvana-timeservice\")
  set(CORVANA_README \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/README.md\")
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/corvana-timeservice.service\")
  message(STATUS \"Installing: \${unit}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/corvana-timeservice.service.in\" \"\${unit}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")
")

# --- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvana)
set(CPACK_PACKAGE_VENDOR "Corvana team")
set(CPACK_PACKAGE_CONTACT "Corvana team <corvana@localhost>"
    CACHE STRING "Maintainer of the Debian package, as 'Name <address>'")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video slot machine terminal with five games")
# Lines of the long description are laid out for the control file by CPack.
set(CPACK_PACKAGE_DESCRIPTION
    "Corvana is a single-player slot machine for a landscape window: a lobby of
five video slot games, each with its own bonus round, a card or colour gamble
for every win, a free card-pick bonus every four hours and an all-in gamble of
the whole balance. Play is for chips only; the account lives in a local SQLite
file.

The package also holds corvana-timeservice, the clock the terminals ask (with a
systemd unit, disabled until enabled), and corvana-sim, the tool that checks
the games' mathematics.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries (dpkg-shlibdeps); the font is opened by
# its path, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/prerm
    ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Packing installs every rule (all are in the default component) under the
# component's name, so build/install_manifest.txt stays the list of the last
# `cmake --install`, which is how such an installation is removed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};corvana;Unspecified;/")
include(CPack)

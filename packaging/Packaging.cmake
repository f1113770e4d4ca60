# Install rules and the Debian packages, one per role:
#
#   component   package               what
#   game        corvana               the game, its artwork, menu entry, AppStream data, icons
#   timeservice corvana-timeservice   the time service, its systemd unit (needs only libc, libstdc++)
#   sim         corvana-sim           the simulator that checks the games' mathematics
#   simmpi      corvana-sim-mpi       the simulator's run over an MPI job (built where OpenMPI
#                                     is found)
#
#   cmake --install build --prefix P   puts them all under P (games, bin, sbin, share, lib/systemd)
#   cd build && cpack -G DEB           makes corvana*_<version>_<arch>.deb of the same files

# The desktop's name for the game: its menu entry, icon and AppStream
# component are all called by it.
set(CORVANA_APP_ID "org.corvana.corvana")

# Who answers for the packages, and where the project lives (the packages'
# Homepage, the AppStream data's links and screenshots). The reverse-domain
# application id above names the same domain.
set(CORVANA_MAINTAINER "Corvana team <packages@corvana.org>"
    CACHE STRING "Maintainer of the Debian packages, as 'Name <address>'")
set(CORVANA_HOMEPAGE "https://corvana.org/" CACHE STRING "The project's web address (ends in /)")
# AppStream takes screenshots by web address only: the build draws them into
# build/screenshots/ and each release publishes them here.
set(CORVANA_SCREENSHOT_URL "${CORVANA_HOMEPAGE}screenshots/${PROJECT_VERSION}/"
    CACHE STRING "Web address (ends in /) the release's screenshots are published at")
# Mail to a local host never reaches anyone: such an address is refused here
# rather than found by the package checks.
if(NOT CORVANA_MAINTAINER MATCHES "^[^<>@]+ <[^<>@ ]+@([^<>@ ]+)>$")
  message(FATAL_ERROR "CORVANA_MAINTAINER must read 'Name <address>', not '${CORVANA_MAINTAINER}'")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" CORVANA_MAINTAINER_HOST)
if(NOT CORVANA_MAINTAINER_HOST MATCHES "\\." OR CORVANA_MAINTAINER_HOST MATCHES
                                                "(^|\\.)(localhost|localdomain|local|invalid)$")
  message(FATAL_ERROR "CORVANA_MAINTAINER names a local host (${CORVANA_MAINTAINER_HOST}); "
                      "give an address mail can reach")
endif()
foreach(address CORVANA_HOMEPAGE CORVANA_SCREENSHOT_URL)
  if(NOT ${address} MATCHES "^https?://[^/]+/(.*/)?$")
    message(FATAL_ERROR "${address} must be an http(s) address ending in /, not '${${address}}'")
  endif()
endforeach()

set(CORVANA_PACKAGE_game corvana)
set(CORVANA_PACKAGE_timeservice corvana-timeservice)
set(CORVANA_PACKAGE_sim corvana-sim)
set(CORVANA_PACKAGE_simmpi corvana-sim-mpi)
set(CORVANA_COMPONENTS game timeservice sim)
if(TARGET corvana-sim-mpi)
  list(APPEND CORVANA_COMPONENTS simmpi)
endif()

install(TARGETS corvana RUNTIME DESTINATION ${CORVANA_INSTALL_GAMESDIR} COMPONENT game)
install(TARGETS corvana-timeservice RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT timeservice)
install(TARGETS corvana-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
if(TARGET corvana-sim-mpi)
  install(TARGETS corvana-sim-mpi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simmpi)
  # The ways past one machine: the Slurm study script and the cluster notes.
  install(FILES ${CMAKE_SOURCE_DIR}/tools/corvana-sim-mpi/slurm-study.sh
                ${CMAKE_SOURCE_DIR}/docs/corvana-sim-clusters.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvana-sim-mpi/examples COMPONENT simmpi)
endif()

# The whole folder, so every page's new artwork and sounds come along.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CORVANA_INSTALLED_ASSET_SUBDIR}
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvana
        COMPONENT game)

# Installs `source` compressed as Debian keeps documents (-n: no name or time
# stamp inside, so the same text gives the same bytes) under `destination`,
# as part of `component`.
set(CORVANA_GZIPPED)
function(corvana_install_gzipped source destination component)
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
  install(FILES ${gzipped} DESTINATION ${destination} COMPONENT ${component})
endfunction()

# Every package carries the licence texts and the release history (signed by
# the configured maintainer); each program has its manual page.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog
               @ONLY)
foreach(component ${CORVANA_COMPONENTS})
  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${CORVANA_PACKAGE_${component}})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${docdir} COMPONENT ${component})
  corvana_install_gzipped(${CMAKE_BINARY_DIR}/debian/changelog ${docdir} ${component})
endforeach()
corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/man/corvana.6 ${CMAKE_INSTALL_MANDIR}/man6 game)
corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/man/corvana-sim.1 ${CMAKE_INSTALL_MANDIR}/man1 sim)
if(TARGET corvana-sim-mpi)
  corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/man/corvana-sim-mpi.1
                          ${CMAKE_INSTALL_MANDIR}/man1 simmpi)
endif()
corvana_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/man/corvana-timeservice.8
                        ${CMAKE_INSTALL_MANDIR}/man8 timeservice)
add_custom_target(corvana_gzipped ALL DEPENDS ${CORVANA_GZIPPED})

# Files that name an installed program by its full path, known only when
# installing (a package is staged under another prefix than the one
# configured): written from `template` straight into `destination` then.
function(corvana_install_configured template destination component)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  install(CODE "
    set(CORVANA_GAME \"\${CMAKE_INSTALL_PREFIX}/${CORVANA_INSTALL_GAMESDIR}/corvana\")
    set(CORVANA_TIMESERVICE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SBINDIR}/corvana-timeservice\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${name}\")
    message(STATUS \"Installing: \${file}\")
    configure_file(\"${template}\" \"\${file}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
  " COMPONENT ${component})
endfunction()

# --- desktop integration: menu entry, AppStream data, icons from the artwork.
# The menu entry starts the game by its full path, so it works from any
# prefix, ~/.local included, whether or not its games folder is on PATH.
set(CORVANA_GAME "@CORVANA_GAME@")  # filled in when installing
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvana.desktop.in
               ${CMAKE_BINARY_DIR}/applications/${CORVANA_APP_ID}.desktop.in @ONLY)
corvana_install_configured(${CMAKE_BINARY_DIR}/applications/${CORVANA_APP_ID}.desktop.in
                           ${CMAKE_INSTALL_DATADIR}/applications game)
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvana.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/metainfo/${CORVANA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${CORVANA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

file(GLOB_RECURSE CORVANA_ART_MANIFESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
set(CORVANA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CORVANA_ICON_STAMP ${CORVANA_ICON_DIR}/hicolor/scalable/apps/${CORVANA_APP_ID}.svg)
add_custom_command(
  OUTPUT ${CORVANA_ICON_STAMP}
  COMMAND corvana-icons ${CMAKE_SOURCE_DIR}/assets ${CORVANA_ICON_DIR} ${CORVANA_APP_ID}
  DEPENDS corvana-icons ${CORVANA_ART_MANIFESTS}
  COMMENT "Drawing the application icon from the artwork")
add_custom_target(corvana_icons ALL DEPENDS ${CORVANA_ICON_STAMP})
install(DIRECTORY ${CORVANA_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT game FILES_MATCHING PATTERN "${CORVANA_APP_ID}.*")

# --- screenshots for the AppStream data (published at CORVANA_SCREENSHOT_URL,
# not installed), drawn by the game itself, headless: the lobby, and a moment
# of the walks the tests play (a nine-line game's win, a book game's free
# game filled by its expanding symbol).
set(CORVANA_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(CORVANA_SCREENSHOTS)
function(corvana_screenshot name script seed shot)
  set(work ${CORVANA_SCREENSHOT_DIR}/${name}.run)
  set(picture ${CORVANA_SCREENSHOT_DIR}/${name}.png)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
    COMMAND ${CMAKE_COMMAND} -E chdir ${work} $<TARGET_FILE:corvana> --headless --lang en
            --time-service none: --seed ${seed} --data-dir data --script ${script} > ${work}.log 2>&1
    COMMAND ${CMAKE_COMMAND} -E copy ${work}/${shot} ${picture}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${work} ${work}.log
    DEPENDS corvana ${script} ${CORVANA_ART_MANIFESTS}
    COMMENT "Drawing the screenshot ${name}.png")
  set(CORVANA_SCREENSHOTS ${CORVANA_SCREENSHOTS} ${picture} PARENT_SCOPE)
endfunction()
corvana_screenshot(lobby ${CMAKE_CURRENT_LIST_DIR}/screenshots/lobby.txt 1 lobby.png)
corvana_screenshot(nine-line ${CMAKE_SOURCE_DIR}/tests/nineline/scripts/game_52.txt 1
                   52_03_win_line.png)
corvana_screenshot(free-games ${CMAKE_SOURCE_DIR}/tests/book/scripts/bonus_48.txt 28
                   bonus_48_07_expansion_pays.png)
add_custom_target(corvana_screenshots ALL DEPENDS ${CORVANA_SCREENSHOTS})

# --- the time service as a system service (installed disabled)
corvana_install_configured(${CMAKE_CURRENT_LIST_DIR}/corvana-timeservice.service.in
                           lib/systemd/system timeservice)

# --- the Debian packages
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvana)
set(CPACK_PACKAGE_VENDOR "Corvana team")
set(CPACK_PACKAGE_CONTACT "${CORVANA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${CORVANA_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from each package's binaries (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME corvana)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The font is opened by its path, so no library names it. The clock may be
# another host's and the mathematics are an analyst's, so those two packages
# are only suggested.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "corvana-timeservice, corvana-sim")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "video slot machine terminal with five games
Corvana is a single-player slot machine for a landscape window: a lobby of
five video slot games, each with its own bonus round, a card or colour gamble
for every win, a free card-pick bonus every four hours and an all-in gamble of
the whole balance. Play is for chips only; the account lives in a private
SQLite file of the player's.
.
The terminal takes its clock from a time service, package corvana-timeservice,
on this host or another.")

set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_NAME corvana-timeservice)
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/prerm
    ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_COMPONENT_TIMESERVICE_DESCRIPTION
    "clock service for Corvana slot machine terminals
corvana-timeservice answers the Corvana terminals' time requests over HTTP, so
that the timed bonuses of every terminal follow one clock that the players
cannot set. One host can serve many terminals.
.
The package holds a hardened systemd unit that listens on loopback and stays
disabled until the operator enables it.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME corvana-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION math)
set(CPACK_COMPONENT_SIM_DESCRIPTION
    "simulator of the Corvana slot games' mathematics
corvana-sim plays the Corvana games' rounds by the millions, with the games'
own reels, pay tables and bonus rounds, and reports the return to player, the
hit rate and the spread of wins, or prints a game's par sheet. It needs no
display and none of the game's libraries, so it runs on any analysis host.")

# A package of its own, as Debian ships the MPI builds of a tool: the Open MPI
# libraries and launcher are large and only a cluster needs them. The launcher
# comes from openmpi-bin (mpirun; Slurm's srun also starts the ranks), the
# libraries from the binary's own needs.
set(CPACK_DEBIAN_SIMMPI_PACKAGE_NAME corvana-sim-mpi)
set(CPACK_DEBIAN_SIMMPI_PACKAGE_SECTION math)
set(CPACK_DEBIAN_SIMMPI_PACKAGE_DEPENDS "openmpi-bin")
set(CPACK_DEBIAN_SIMMPI_PACKAGE_SUGGESTS "corvana-sim, slurm-client")
set(CPACK_COMPONENT_SIMMPI_DESCRIPTION
    "Corvana slot games' simulator over the ranks of an MPI job
corvana-sim-mpi plays one corvana-sim run over the ranks of an Open MPI job,
on one host, the hosts of a hostfile or a Slurm allocation: each rank plays
its shard of the run and the first rank prints the merged report, the one
that corvana-sim merge makes of the shard reports.
.
The package also holds a Slurm batch script for studies of corvana-sim shard
runs and notes on running them with mpirun, srun or GNU parallel.")

# Packing installs every component under its own name, so build/install_manifest.txt
# stays the list of the last `cmake --install`, which is how such an
# installation is removed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};corvana;ALL;/")
include(CPack)

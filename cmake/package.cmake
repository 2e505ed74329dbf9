# The Debian package of the release build (cpack's DEB generator, run by the
# `package` target): the game in /usr/games, its manual page, desktop entry,
# icons, AppStream metadata, copyright and changelog. Its version is the
# project's; the libraries it needs are found by dpkg-shlibdeps.

set(ZANDORIX_PACKAGE_MAINTAINER "The zandorix developers <zandorix@example.org>"
    CACHE STRING "The Maintainer of the Debian package, also the changelog's signature")

include(GNUInstallDirs)
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

# The changelog in Debian's form, signed on the release date.
execute_process(COMMAND date --utc --rfc-email --date=${ZANDORIX_RELEASE_DATE}
                OUTPUT_VARIABLE ZANDORIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
# Debian's documents are compressed to the best, with no name or time in
# the header, so that the same source gives the same package.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
  COMMAND gzip --best --no-name --force --keep ${PROJECT_BINARY_DIR}/package/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/package/changelog
  VERBATIM)
add_custom_target(zandorix_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
# The replay format, for the players who write tools of their own.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/package/replays.md.gz
  COMMAND gzip --best --no-name --stdout ${PROJECT_SOURCE_DIR}/docs/replays.md > ${PROJECT_BINARY_DIR}/package/replays.md.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/replays.md
  VERBATIM)
add_custom_target(zandorix_replay_format ALL DEPENDS ${PROJECT_BINARY_DIR}/package/replays.md.gz)
install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz ${PROJECT_BINARY_DIR}/package/replays.md.gz
        ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${package_docs})

# The software centres' entry: the release is the project's version and date.
set(metainfo io.github.zandorix.zandorix.metainfo.xml)
set(ZANDORIX_METAINFO ${PROJECT_BINARY_DIR}/package/${metainfo})
configure_file(${PROJECT_SOURCE_DIR}/data/${metainfo}.in ${ZANDORIX_METAINFO} @ONLY)
install(FILES ${ZANDORIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${ZANDORIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS slot machine on its VGA text screen")
# The extended description under the summary: cpack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A re-creation of ZANDORIX, a DOS shareware slot machine of 80 x 25 colour
text screens, box-drawing characters and the PC speaker's beeps: a title
screen, the choice of the bankroll that breaks the bank, a cabinet with three
reels, a lever and a pay table, and bets of play money from $10 to $500.
.
It plays in any terminal with a UTF-8 locale, over SSH too, or in a window
of its own that looks like the VGA screen, with the speaker's sound.")
include(CPack)

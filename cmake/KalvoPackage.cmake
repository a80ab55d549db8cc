# The Debian package (`cpack -G DEB` in the build folder, or scripts/package):
# the programs under /opt/kalvo (the place for add-on packages; README.Debian
# says why), and what makes them a system's programs: the service unit in
# /lib/systemd/system, the client's entry and icon in the applications menu,
# kalvo-server (the server), Pkalvo and kalvo-cli on PATH, the mark that
# keeps data away from the programs (data_folder.h), the copyright, changelog
# and README.Debian. Those system files are the component "system", which a
# plain `cmake --install` leaves out, so that an installation into a prefix
# touches nothing outside it.

set(KALVO_PACKAGE_PREFIX /opt/kalvo)
set(KALVO_PACKAGE_FILES ${PROJECT_SOURCE_DIR}/scripts/package-files)
set(KALVO_PACKAGE_DOCS /usr/share/doc/kalvo)
set(KALVO_PACKAGE_BUILD ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${KALVO_PACKAGE_BUILD})

# The commands on PATH, by their names there.
set(KALVO_PATH_COMMANDS kalvo-server=server Pkalvo=Pkalvo kalvo-cli=kalvo-cli)
set(KALVO_PATH_LINKS)
foreach(pair IN LISTS KALVO_PATH_COMMANDS)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 command)
  list(GET pair 1 program)
  file(CREATE_LINK ${KALVO_PACKAGE_PREFIX}/bin/${program} ${KALVO_PACKAGE_BUILD}/${command} SYMBOLIC)
  list(APPEND KALVO_PATH_LINKS ${KALVO_PACKAGE_BUILD}/${command})
endforeach()

# The unit starts the server by its command on PATH, so that the commands
# its log names are the ones an administrator types.
set(KALVO_PREFIX ${KALVO_PACKAGE_PREFIX})
set(KALVO_SERVER /usr/bin/kalvo-server)
configure_file(${PROJECT_SOURCE_DIR}/scripts/systemd/kalvo-server.service.in
               ${KALVO_PACKAGE_BUILD}/kalvo-server.service @ONLY)
configure_file(${KALVO_PACKAGE_FILES}/kalvo.desktop.in ${KALVO_PACKAGE_BUILD}/kalvo.desktop @ONLY)
# Debian keeps a package's changelog compressed, without a time stamp in the gzip header.
execute_process(COMMAND gzip -9nc ${KALVO_PACKAGE_FILES}/changelog
                OUTPUT_FILE ${KALVO_PACKAGE_BUILD}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KALVO_PACKAGE_FILES}/changelog)

install(FILES ${KALVO_PACKAGE_BUILD}/kalvo-server.service
        DESTINATION /lib/systemd/system COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_BUILD}/kalvo.desktop
        DESTINATION /usr/share/applications COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_FILES}/kalvo.svg
        DESTINATION /usr/share/icons/hicolor/scalable/apps COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PATH_LINKS} DESTINATION /usr/bin COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_FILES}/package-mark RENAME package
        DESTINATION ${KALVO_PACKAGE_PREFIX}/share/kalvo COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_FILES}/copyright ${KALVO_PACKAGE_FILES}/README.Debian ${KALVO_PACKAGE_BUILD}/changelog.gz
        DESTINATION ${KALVO_PACKAGE_DOCS} COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_FILES}/lintian-overrides RENAME kalvo
        DESTINATION /usr/share/lintian/overrides COMPONENT system EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvo)
set(CPACK_PACKAGE_VENDOR Kalvo)
# No one's real address is known here: a shop that builds its own package names its own.
set(KALVO_PACKAGE_MAINTAINER "Kalvo <kalvo@kalvo.invalid>" CACHE STRING "The Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KALVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Books of a retail and wholesale shop: server, client and kalvo-cli")
# Lines of the description within the 80 columns a package's description may take.
set(CPACK_PACKAGE_DESCRIPTION
    "The application server (run as the service kalvo-server, books in\n/var/lib/kalvo), the client Pkalvo and the command-line client kalvo-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${KALVO_PACKAGE_PREFIX})
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${KALVO_PACKAGE_PREFIX})
# The programs, and the system files; not the unit under the prefix, which
# the system component puts where systemd looks.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};kalvo;Unspecified;/;${PROJECT_BINARY_DIR};kalvo;system;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link come from dpkg-shlibdeps; the ones Qt loads
# at run time (database drivers, the display plugins), the fonts the prints
# name and what the maintainer scripts call are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${KALVO_PACKAGE_FILES}/postinst ${KALVO_PACKAGE_FILES}/prerm ${KALVO_PACKAGE_FILES}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

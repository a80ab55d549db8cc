# The Debian package (`cpack -G DEB` in the build folder, or scripts/package):
# the programs under /opt/kalvo, and what makes them a system's programs: the
# service unit in /lib/systemd/system, the client's entry and icon in the
# applications menu, kalvo-cli and Pkalvo on PATH. Those system files are the
# component "system", which a plain `cmake --install` leaves out, so that an
# installation into a prefix touches nothing outside it.

set(KALVO_PACKAGE_PREFIX /opt/kalvo)
set(KALVO_PACKAGE_FILES ${PROJECT_SOURCE_DIR}/scripts/package-files)

set(KALVO_PREFIX ${KALVO_PACKAGE_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/scripts/systemd/kalvo-server.service.in
               ${PROJECT_BINARY_DIR}/package/kalvo-server.service @ONLY)
configure_file(${KALVO_PACKAGE_FILES}/kalvo.desktop.in ${PROJECT_BINARY_DIR}/package/kalvo.desktop @ONLY)
file(CREATE_LINK ${KALVO_PACKAGE_PREFIX}/bin/Pkalvo ${PROJECT_BINARY_DIR}/package/Pkalvo SYMBOLIC)
file(CREATE_LINK ${KALVO_PACKAGE_PREFIX}/bin/kalvo-cli ${PROJECT_BINARY_DIR}/package/kalvo-cli SYMBOLIC)

install(FILES ${PROJECT_BINARY_DIR}/package/kalvo-server.service
        DESTINATION /lib/systemd/system COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/package/kalvo.desktop
        DESTINATION /usr/share/applications COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KALVO_PACKAGE_FILES}/kalvo.svg
        DESTINATION /usr/share/icons/hicolor/scalable/apps COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/package/Pkalvo ${PROJECT_BINARY_DIR}/package/kalvo-cli
        DESTINATION /usr/bin COMPONENT system EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvo)
set(CPACK_PACKAGE_VENDOR Kalvo)
set(CPACK_PACKAGE_CONTACT "Kalvo <kalvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Books of a retail and wholesale shop: server, client and kalvo-cli")
set(CPACK_PACKAGE_DESCRIPTION
    "The application server (run as the service kalvo-server, books in /var/lib/kalvo), the client Pkalvo and the command-line client kalvo-cli.")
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

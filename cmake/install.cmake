# What "cmake --install" puts where (the Debian package is made from this):
# the board itself in libexec/kivo/, since it must be started in a prepared
# working directory; bin/kivo, the launcher that prepares one and starts the
# board there; the files of runtime/ in share/kivo/, from which every user's
# working directory is made; and the desktop entry, icon and manual page.
include(GNUInstallDirs)

file(RELATIVE_PATH KIVO_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kivo)
file(RELATIVE_PATH KIVO_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/kivo)
configure_file(${PROJECT_SOURCE_DIR}/tools/kivo_launcher.sh.in ${PROJECT_BINARY_DIR}/kivo-launcher @ONLY)

install(TARGETS kivo RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kivo)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/prepare_workdir.sh DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kivo)
install(PROGRAMS ${PROJECT_BINARY_DIR}/kivo-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kivo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kivo USE_SOURCE_PERMISSIONS)
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

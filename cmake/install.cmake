# What "cmake --install" puts where (the Debian package is made from this):
# the board itself in libexec/kivo/, since it must be started in a prepared
# working directory, with kivo-speak, the speaker its speech scripts start,
# and kivo-speaker beside it, which does the speaking; bin/kivo, the launcher
# that prepares one and starts the board there; bin/kivo-progress and bin/kivo-sim, which run anywhere, and
# the launcher of the menu entry "KIVO progress" in libexec/kivo/, which opens
# the report for the working directory's users; the files of runtime/ in
# share/kivo/, from which every user's working directory is made and where
# kivo-sim finds them (as share/kivo beside its bin/); and the desktop
# entries, their AppStream metainfo, the icon, the manual pages and the
# carer's guide (doc/kivo/guide.html), which the login window's Help opens.
include(GNUInstallDirs)

file(RELATIVE_PATH KIVO_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kivo)
file(RELATIVE_PATH KIVO_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/kivo)
file(RELATIVE_PATH KIVO_GUIDE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR}/guide.html)
file(RELATIVE_PATH KIVO_BIN_FROM_LIBEXEC ${CMAKE_INSTALL_FULL_LIBEXECDIR}/kivo ${CMAKE_INSTALL_FULL_BINDIR})
set(KIVO_PROGRESS_LAUNCHER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/kivo/progress-launcher)
configure_file(${PROJECT_SOURCE_DIR}/tools/kivo_launcher.sh.in ${PROJECT_BINARY_DIR}/kivo-launcher @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/tools/kivo_progress_launcher.sh.in ${PROJECT_BINARY_DIR}/progress-launcher @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/kivo-progress.desktop.in ${PROJECT_BINARY_DIR}/kivo-progress.desktop @ONLY)

install(TARGETS kivo kivo-speak kivo-speaker RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kivo)
install(TARGETS kivo-progress kivo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/prepare_workdir.sh ${PROJECT_SOURCE_DIR}/tools/working_directory.sh
        ${PROJECT_BINARY_DIR}/progress-launcher DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kivo)
install(PROGRAMS ${PROJECT_BINARY_DIR}/kivo-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kivo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kivo USE_SOURCE_PERMISSIONS)
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.desktop ${PROJECT_BINARY_DIR}/kivo-progress.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/example.kivo.Kivo.metainfo.xml
        ${PROJECT_SOURCE_DIR}/data/example.kivo.KivoProgress.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/kivo.1 ${PROJECT_SOURCE_DIR}/data/kivo-progress.1
        ${PROJECT_SOURCE_DIR}/data/kivo-sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

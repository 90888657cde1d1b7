# What `cmake --install` puts where, and the Debian package made from it
# (`scripts/package`). The layout itself is chosen in the top-level file.
set(VORKA_ICON_SIZES 16 24 32 48 64 128 256)

foreach(program vorka vorka-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VORKA_INSTALL_BINDIR})
  endif()
endforeach()
foreach(library quarlen pelvrin)
  if(TARGET ${library})
    install(TARGETS ${library} RUNTIME DESTINATION ${VORKA_INSTALL_LIBDIR}
                               LIBRARY DESTINATION ${VORKA_INSTALL_LIBDIR})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/water.dat ${PROJECT_SOURCE_DIR}/assets/vorka.txt
        DESTINATION ${VORKA_INSTALL_DATADIR})

if(NOT WIN32)
  # The menu entry starts the editor in a working folder of the user's own.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/vorka.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Mission packages open in the editor; shared-mime-info's trigger takes the type in.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/vorka-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vorka.xml)
  foreach(size ${VORKA_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/vorka.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/vorka.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # Debian keeps the change log and the manual pages compressed, without time stamps.
  find_program(VORKA_GZIP gzip)
  if(VORKA_GZIP)
    set(compressed ${PROJECT_SOURCE_DIR}/packaging/linux/changelog
                   ${PROJECT_SOURCE_DIR}/packaging/linux/man/vorka.1
                   ${PROJECT_SOURCE_DIR}/packaging/linux/man/vorka-cli.1)
    foreach(file ${compressed})
      get_filename_component(name ${file} NAME)
      add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${name}.gz
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                         COMMAND ${VORKA_GZIP} -9nc ${file} > ${CMAKE_BINARY_DIR}/packaging/${name}.gz
                         DEPENDS ${file})
      list(APPEND VORKA_COMPRESSED ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    endforeach()
    add_custom_target(vorka_packaging_docs ALL DEPENDS ${VORKA_COMPRESSED})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/vorka.1.gz ${CMAKE_BINARY_DIR}/packaging/vorka-cli.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

set(CPACK_PACKAGE_NAME vorka)
set(CPACK_PACKAGE_VENDOR "VORKA")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mission editor and mission generator for the ORV flight simulator")
# Debian's control file wants the long description in lines of under 80 characters;
# CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Place flights and ground or naval groups on the Red Sea theatre map, give
them routes, roles, loadouts, targets, failures and completion conditions,
write a coloured briefing, and save it all as the game's own mission files
and add-on lists. The Combat Wizard composes complete random missions.
Includes vorka-cli, the command-line checker, converter and generator.")
set(CPACK_PACKAGE_CONTACT "VORKA developers <vorka@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vorka)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vorka.invalid/")
# The shared libraries come from dpkg-shlibdeps; what is loaded at run time is
# named by hand: Qt's platform plugins and the fonts the dialogs are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
# Without these CPack would add ldconfig calls, of no use for a private library folder.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/linux/postinst
                                       ${PROJECT_SOURCE_DIR}/packaging/linux/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The game runs under wine when the editor launches it from Linux.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)

# What `cmake --install` puts where, and the Debian package made from it (`make package`).
include(GNUInstallDirs)

install(TARGETS zvr-browser RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found from the program's own folder (../share/zvr-browser/sound), so the tree can move.
install(FILES ${SOUND_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/zvr-browser/sound)
# Where the About dialog finds the system information tool: the XDG system configuration
# folders (SYSCONFDIR/xdg: /etc/xdg for the prefix /usr), and PREFIX/etc/xdg, which the program
# finds from its own folder, for a prefix whose SYSCONFDIR lies inside it (/usr/local, a test's).
string(FIND "${CMAKE_INSTALL_FULL_SYSCONFDIR}" "${CMAKE_INSTALL_PREFIX}/" inside_prefix)
if(inside_prefix EQUAL 0)
  set(ZVR_XDG_CONFIG_DIR ${CMAKE_INSTALL_SYSCONFDIR}/xdg)
else()
  set(ZVR_XDG_CONFIG_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg)
endif()
install(FILES assets/system-info.ini DESTINATION "${ZVR_XDG_CONFIG_DIR}/ZVR Browser")

install(FILES packaging/org.zelvaron.Browser.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.zelvaron.Browser.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES assets/icons/hicolor/${size}x${size}/apps/org.zelvaron.Browser.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Compressed as Debian's policy asks: the manual page and the changelog, without time stamps.
find_program(GZIP gzip REQUIRED)
foreach(doc zvr-browser.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/${doc} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc})
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/zvr-browser.1.gz
                                             ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/zvr-browser.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zvr-browser)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zvr-browser)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kvido Brána <kvido.brana@zelvaron-fans.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "themed web browser for fans of the Zelvaron series")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zelvaron Browser shows web pages under a picture banner whose gate is\n"
       "the control panel: Back, Forward, Refresh, Print and About light up\n"
       "under the mouse, with an optional click sound. Pages run in the web\n"
       "engine's sandbox. The interface is in Czech.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: programs and plugins the browser starts or loads at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "bubblewrap, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio, sound-theme-freedesktop, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The system information file cannot be a conffile (its folder's name has a space): why, there.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zvr-browser)
set(CPACK_STRIP_FILES ON)
include(CPack)

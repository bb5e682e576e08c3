# Installing the game the way a Linux desktop expects it, and a .deb of the same through CPack:
#   bin/spacegaze
#   share/space-gaze/config/game.toml, share/space-gaze/audio/…   (found by DataDir, beside bin/)
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/ID.png                              (drawn by tools/icon)

install(TARGETS spacegaze RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/config/game.toml DESTINATION share/space-gaze/config)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/audio/ DESTINATION share/space-gaze/audio)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SG_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SG_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS SG_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/${SG_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME space-gaze)
set(CPACK_PACKAGE_VENDOR "The Space Gaze developers")
set(CPACK_PACKAGE_CONTACT "The Space Gaze developers <maintainers@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phone-VR space game: a solar-system tour and a space combat")
set(CPACK_PACKAGE_DESCRIPTION
    "Fly through the solar system, or shoot the fighters of a space combat, on a screen or in a\n"
    "phone viewer (stereo, head tracking by sensors, mouse or gamepad, a gaze reticle).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://spacegaze.github.io/")
# The libraries it links, worked out by dpkg-shlibdeps; and what it opens at run time: GL
# (libepoxy loads it), the fonts its text is drawn with, the opener of its outside links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core, xdg-utils")
include(CPack)

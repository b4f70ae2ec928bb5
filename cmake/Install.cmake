# Installed like a Linux game: the binary in bin/, the content folder in
# share/slotdrift/content (found relative to the binary), a launcher entry in
# share/applications and the icon in the hicolor theme. Player data stays in
# the XDG data folder. `cpack -G DEB` in a build folder makes the .deb.

# `make install` and CPack build nothing first (they would build the tests and
# benchmarks too): ./dev install and ./dev package build what is installed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS slotdrift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The level templates are packed into StreamingAssets/AssetBundle at build
# time; the game never reads content/Bundles itself.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${SLOTDRIFT_INSTALL_CONTENT_DIR}
        PATTERN "Bundles" EXCLUDE
        PATTERN "*.png.*" EXCLUDE
        PATTERN "*.sprite.json.*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/slotdrift.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/slotdrift.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_png ${CMAKE_BINARY_DIR}/packaging/slotdrift.png)
add_custom_command(
  OUTPUT ${icon_png}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${icon_png} ${CMAKE_SOURCE_DIR}/packaging/slotdrift.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/slotdrift.svg
  COMMENT "Drawing the 256-pixel icon"
  VERBATIM)
add_custom_target(icon ALL DEPENDS ${icon_png})
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slotdrift)
set(CPACK_PACKAGE_VENDOR "slotdrift developers")
set(CPACK_PACKAGE_CONTACT "slotdrift developers <slotdrift@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D car-parking puzzle with a reward economy")
set(CPACK_PACKAGE_DESCRIPTION
    "Hold a finger (the mouse) to aim the car along a predicted curve, let go, and the car drifts into the exit slot.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY slotdrift)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are drawn with the system's Noto faces.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
include(CPack)

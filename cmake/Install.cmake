# SPDX-License-Identifier: MIT
# Installing the game and its Debian package.
#
#   cmake --install build --prefix DIR     bin/splatform, share/splatform (content),
#                                          the menu entry, AppStream file, icons, manual page,
#                                          share/doc/splatform/copyright
#   (cd build && cpack -G DEB)             build/splatform_<version>_<arch>.deb, the same
#                                          files with the binary in /usr/games
#
# The version is the project's (CMakeLists.txt, project()): the binary prints it with
# --version, and the metainfo, manual page and package carry the same.

# The application's id: the menu entry, AppStream file and icon are named after it. All
# lower case, as AppStream asks of ids.
set(SPLATFORM_APP_ID io.github.splatform.splatform)
# The date of the release named by the project version; move both together, and add the
# release to packaging/changelog.in.
set(SPLATFORM_RELEASE_DATE 2026-12-24)
# Where the screenshots named in the AppStream file are published (packaging/screenshots/
# holds them). Nothing is published yet: the default is a placeholder in the reserved
# .invalid domain, so software centres show no screenshots until a real address is set.
set(SPLATFORM_SCREENSHOT_BASE_URL "https://splatform.invalid/screenshots" CACHE STRING
    "Web address of the folder holding packaging/screenshots/*.png")
# Who answers for the package: Debian wants a name and a mail address. The same kind of
# placeholder until the team has an address of its own.
set(SPLATFORM_PACKAGE_CONTACT "the Splatform team <team@splatform.invalid>" CACHE STRING
    "Maintainer of the Debian package, as: Name <address>")

# The binary finds its content as ../share/splatform from its own folder, so these two
# stay bin/ and share/ whatever GNUInstallDirs would choose. The Debian package moves the
# binary to games/, a sibling of bin/, where Debian keeps games (packaging/DebGames.cmake).
install(TARGETS splatform RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/splatform)

set(SPLATFORM_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(SPLATFORM_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${SPLATFORM_PACKAGING_DIR}/splatform.desktop.in
               ${SPLATFORM_GENERATED_DIR}/${SPLATFORM_APP_ID}.desktop @ONLY)
configure_file(${SPLATFORM_PACKAGING_DIR}/splatform.metainfo.xml.in
               ${SPLATFORM_GENERATED_DIR}/${SPLATFORM_APP_ID}.metainfo.xml @ONLY)
configure_file(${SPLATFORM_PACKAGING_DIR}/splatform.6.in ${SPLATFORM_GENERATED_DIR}/splatform.6 @ONLY)
install(FILES ${SPLATFORM_GENERATED_DIR}/${SPLATFORM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${SPLATFORM_GENERATED_DIR}/${SPLATFORM_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The manual page, compressed as Debian keeps them (man reads it either way).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${SPLATFORM_GENERATED_DIR}/splatform.6.gz
                   COMMAND ${GZIP_PROGRAM} -9nc ${SPLATFORM_GENERATED_DIR}/splatform.6 >
                           ${SPLATFORM_GENERATED_DIR}/splatform.6.gz
                   DEPENDS ${SPLATFORM_GENERATED_DIR}/splatform.6 VERBATIM)
install(FILES ${SPLATFORM_GENERATED_DIR}/splatform.6.gz DESTINATION share/man/man6)

# The icon: the SVG as drawn, and the usual PNG sizes rendered from it in the build.
install(FILES ${SPLATFORM_PACKAGING_DIR}/splatform.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${SPLATFORM_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
set(SPLATFORM_ICON_FILES)
if(RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(png ${SPLATFORM_GENERATED_DIR}/icons/${size}x${size}/${SPLATFORM_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${SPLATFORM_GENERATED_DIR}/icons/${size}x${size}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SPLATFORM_PACKAGING_DIR}/splatform.svg
                       DEPENDS ${SPLATFORM_PACKAGING_DIR}/splatform.svg VERBATIM)
    list(APPEND SPLATFORM_ICON_FILES ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (Debian: librsvg2-bin): the installed icon is the SVG only")
endif()

# Which licence covers which files, and both texts, from LICENSE in the machine-readable
# form Debian reads (/usr/share/doc/<package>/copyright).
add_custom_command(OUTPUT ${SPLATFORM_GENERATED_DIR}/copyright
                   COMMAND ${SPLATFORM_PACKAGING_DIR}/debian-copyright.sh ${PROJECT_SOURCE_DIR}/LICENSE
                           ${SPLATFORM_GENERATED_DIR}/copyright
                   DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${SPLATFORM_PACKAGING_DIR}/debian-copyright.sh VERBATIM)
install(FILES ${SPLATFORM_GENERATED_DIR}/copyright DESTINATION share/doc/splatform)

# The release history in Debian's changelog form, kept by hand beside the version.
configure_file(${SPLATFORM_PACKAGING_DIR}/changelog.in ${SPLATFORM_GENERATED_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${SPLATFORM_GENERATED_DIR}/changelog.gz
                   COMMAND ${GZIP_PROGRAM} -9nc ${SPLATFORM_GENERATED_DIR}/changelog > ${SPLATFORM_GENERATED_DIR}/changelog.gz
                   DEPENDS ${SPLATFORM_GENERATED_DIR}/changelog VERBATIM)
install(FILES ${SPLATFORM_GENERATED_DIR}/changelog.gz DESTINATION share/doc/splatform)

add_custom_target(splatform_install_files ALL DEPENDS ${SPLATFORM_ICON_FILES} ${SPLATFORM_GENERATED_DIR}/splatform.6.gz
                  ${SPLATFORM_GENERATED_DIR}/copyright ${SPLATFORM_GENERATED_DIR}/changelog.gz)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME splatform)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Splatform team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game where the aim is to get your own character killed")
# Debian shows the long description as it is written: lines kept under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Splatform is a single-player 2D puzzle game: 22 short levels in which the
aim is to get your own character killed. Spikes, falling blocks, rifles and
deep water are there to help, but each level hides a catch. It is played with
the keyboard, a gamepad or the mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPLATFORM_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries from dpkg-shlibdeps; the font is found at run time through
# fontconfig, and SDL_mixer is loaded when the sound device opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_PRE_BUILD_SCRIPTS ${SPLATFORM_PACKAGING_DIR}/DebianLayout.cmake)
set(CPACK_SPLATFORM_PACKAGING_DIR ${SPLATFORM_PACKAGING_DIR})
include(CPack)

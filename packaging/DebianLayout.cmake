# SPDX-License-Identifier: MIT
# Run by CPack once the package's files are staged, for what only the Debian package has:
# the binary in /usr/games, where Debian keeps games (from there ../share/splatform is
# still the content), and lintian's overrides.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${root}/bin/splatform)
  message(FATAL_ERROR "DebianLayout: no bin/splatform under ${root}")
endif()
file(MAKE_DIRECTORY ${root}/games)
file(RENAME ${root}/bin/splatform ${root}/games/splatform)
file(GLOB left ${root}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${root}/bin)
endif()
file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
file(COPY_FILE ${CPACK_SPLATFORM_PACKAGING_DIR}/lintian-overrides ${root}/share/lintian/overrides/splatform)

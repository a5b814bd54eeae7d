# SPDX-License-Identifier: MIT
# The browser build's site (build-web/site/, what scripts/web.sh makes): index.html, the
# program as splatform.js and splatform.wasm, and splatform.data, the content and the font
# packed as one file the page fetches before the program starts.
set(SPLATFORM_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(SPLATFORM_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "The font packed into the page's data file (Debian: fonts-dejavu-core)")
if(NOT EXISTS ${SPLATFORM_WEB_FONT})
  message(FATAL_ERROR "The web build packs ${SPLATFORM_WEB_FONT}, which is missing (install fonts-dejavu-core)")
endif()

set_target_properties(splatform PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SPLATFORM_SITE_DIR} SUFFIX .js)
file(GLOB_RECURSE SPLATFORM_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET splatform APPEND PROPERTY LINK_DEPENDS ${SPLATFORM_CONTENT_FILES} ${SPLATFORM_WEB_FONT}
             ${PROJECT_SOURCE_DIR}/src/engine/sdl/web/SdlAudioLibrary.js)
target_link_options(splatform PRIVATE
  -sUSE_SDL=0                 # SDL and its libraries are our own builds, not Emscripten's ports
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1     # the pictures of a big screen take what they take
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,FS   # FS: the browser test reads the user folder
  -lidbfs.js                  # the user folder kept in the browser's storage (app/web/UserStorage.cpp)
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/engine/sdl/web/SdlAudioLibrary.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=splatform_sdl_audio
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${SPLATFORM_WEB_FONT}@/fonts/DejaVuSans.ttf")

# The page, and the game's icon as the page's.
add_custom_command(OUTPUT ${SPLATFORM_SITE_DIR}/index.html ${SPLATFORM_SITE_DIR}/splatform.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/web/index.html ${SPLATFORM_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/splatform.svg ${SPLATFORM_SITE_DIR}/splatform.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/index.html ${PROJECT_SOURCE_DIR}/packaging/splatform.svg
  VERBATIM)
add_custom_target(splatform_site ALL DEPENDS splatform ${SPLATFORM_SITE_DIR}/index.html ${SPLATFORM_SITE_DIR}/splatform.svg)

# SPDX-License-Identifier: MIT
# The layer rules of docs/architecture.md, checked over every source file's #include
# lines. Run as a script (cmake -P cmake/LayerRules.cmake -DSOURCE_DIR=... [-DSTAMP=...]);
# the build runs it whenever a source changes, so a broken rule fails the build.
#
# Each rule: a folder under src/, the include prefixes its files may not use, and the
# files of that folder that are the one allowed exception (";"-separated, may be empty).
# A file is checked against every rule whose folder contains it.
cmake_minimum_required(VERSION 3.25)

set(RULES
  # app -> game -> engine: the engine never includes the game or the app.
  "engine/|game/ app/|"
  "game/|app/|"
  # The core has no idea what the systems are, nor how content is read: the loader builds
  # the core's objects and is known to it only as a SceneContent.
  "engine/core/|engine/content/ engine/physics/ engine/render/ engine/ui/ engine/audio/ engine/sdl/ engine/headless/ engine/setup/|"
  # The services stand alone: the core holds them, so they use none of the engine.
  "engine/services/|engine/core/ engine/content/ engine/physics/ engine/render/ engine/ui/ engine/audio/ engine/sdl/ engine/headless/ engine/setup/|"
  # Working fields of a subsystem are for the engine: the game and the app never include them.
  "game/|engine/content/internal/ engine/physics/internal/ engine/sdl/|"
  "app/|engine/content/internal/ engine/physics/internal/ engine/sdl/internal/|"
  # The backend's working fields are its own.
  "engine/|engine/sdl/internal/|engine/sdl/"
  # Box2D is physics' own; libxml2 is read by the XML pull reader alone; SDL is the
  # backend's (and the app's main, which starts it).
  "engine/|box2d/|engine/physics/"
  "game/|box2d/|"
  "app/|box2d/|"
  "engine/|libxml/|engine/content/XmlPullReader.cpp"
  "game/|libxml/|"
  "app/|libxml/|"
  "engine/|SDL2/ SDL.h SDL_|engine/sdl/"
  "game/|SDL2/ SDL.h SDL_|"
)

file(GLOB_RECURSE FILES RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(BROKEN "")
foreach(file IN LISTS FILES)
  set(applicable "")
  foreach(rule IN LISTS RULES)
    string(REPLACE "|" ";" fields "${rule}")
    list(GET fields 0 folder)
    string(FIND "${file}" "${folder}" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    list(LENGTH fields n)
    set(excepted FALSE)
    if(n GREATER 2)
      list(GET fields 2 exceptions)
      string(REPLACE "," ";" exceptions "${exceptions}")
      foreach(exception IN LISTS exceptions)
        if(NOT exception STREQUAL "")
          string(FIND "${file}" "${exception}" ex)
          if(ex EQUAL 0)
            set(excepted TRUE)
          endif()
        endif()
      endforeach()
    endif()
    if(NOT excepted)
      list(GET fields 1 forbidden)
      list(APPEND applicable "${folder}|${forbidden}")
    endif()
  endforeach()
  if(applicable STREQUAL "")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(line_no 0)
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${include}")
    foreach(entry IN LISTS applicable)
      string(REPLACE "|" ";" entry_fields "${entry}")
      list(GET entry_fields 0 folder)
      list(GET entry_fields 1 forbidden)
      string(REPLACE " " ";" forbidden "${forbidden}")
      foreach(prefix IN LISTS forbidden)
        string(FIND "${path}" "${prefix}" hit)
        if(hit EQUAL 0)
          string(APPEND BROKEN "  src/${file}: #include of ${path}: src/${folder} may not include ${prefix}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(NOT BROKEN STREQUAL "")
  message(FATAL_ERROR "Layer rules broken (docs/architecture.md, Layers):\n${BROKEN}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()

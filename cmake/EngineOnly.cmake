# SPDX-License-Identifier: MIT
# Include guards for the layering rule: the engine knows nothing of SDL, and the game and
# its tests know nothing of SDL or Box2D.
#
# Not linking SDL or Box2D keeps their include folders off a target's command line, so
# `#include <SDL.h>` is not found. But Debian installs both under /usr/include, which
# every compile searches, so `<box2d/box2d.h>` or `<SDL2/SDL.h>` would still be found.
# A guarded target therefore searches first a folder of stand-ins for those headers, each
# of which stops the compile saying why.
#   splatform_without_sdl(TARGET)   no SDL header
#   splatform_engine_only(TARGET)   no SDL header, no Box2D header
set(SPLATFORM_NO_SDL_DIR ${CMAKE_BINARY_DIR}/include-guards/no-sdl)
set(SPLATFORM_NO_BOX2D_DIR ${CMAKE_BINARY_DIR}/include-guards/no-box2d)

function(splatform_stand_in into root pattern why)
  file(GLOB headers RELATIVE ${root} ${root}/${pattern})
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${into}/${header} CONTENT "#error \"<${header}>: ${why}\"\n" @ONLY)
  endforeach()
endfunction()

get_target_property(box2d_dirs box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir ${box2d_dirs})
  splatform_stand_in(${SPLATFORM_NO_BOX2D_DIR} ${dir} "box2d/*.h"
                     "Box2D is private to src/engine/physics; use engine/physics/Body2D.h, BoxCollider2D.h, PhysicsWorld.h")
endforeach()
# SDL's own folder (/usr/include/SDL2) is not searched, but its parent is.
get_target_property(sdl_dirs SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir ${sdl_dirs})
  get_filename_component(parent ${dir} DIRECTORY)
  get_filename_component(name ${dir} NAME)
  splatform_stand_in(${SPLATFORM_NO_SDL_DIR} ${parent} "${name}/*.h"
                     "SDL belongs to splatform_engine_sdl (src/engine/sdl); the engine's other parts and the game are SDL-free")
endforeach()

function(splatform_without_sdl target)
  target_include_directories(${target} BEFORE PRIVATE ${SPLATFORM_NO_SDL_DIR})
endfunction()

function(splatform_engine_only target)
  target_include_directories(${target} BEFORE PRIVATE ${SPLATFORM_NO_SDL_DIR} ${SPLATFORM_NO_BOX2D_DIR})
endfunction()

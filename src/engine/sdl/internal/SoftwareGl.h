// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whether OpenGL here draws on the CPU (Mesa's llvmpipe, softpipe or swrast: machines without
// a graphics card, virtual machines, remote desktops). There it draws every picture whole and
// blended in one shader loop, several times the pixels and the CPU the software renderer
// spends on the same frame, and holds far more memory for its compiler; the software
// renderer is the better OpenGL then.

// A GL_RENDERER string that names a software rasteriser.
bool NamesSoftwareRasteriser(std::string_view glRenderer);

// What can be known before OpenGL is loaded: Mesa told to draw in software
// (LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a software driver), or, on Linux, no
// device a graphics driver could open (no /dev/dri render or card node, no /dev/nvidia*).
// `getenv` and `devices` stand in for the environment and /dev in tests.
bool SoftwareGlForeseen(const std::function<const char*(const char*)>& getenv,
                        const std::filesystem::path& devices);
bool SoftwareGlForeseen();

// The GL_RENDERER of `renderer`'s OpenGL context; empty for a renderer of another kind.
std::string GlRendererOf(SDL_Renderer* renderer);

}  // namespace engine

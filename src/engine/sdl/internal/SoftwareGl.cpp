// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SoftwareGl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// Judges whether OpenGL draws on the CPU, beforehand or from a live renderer. SoftwareGlForeseen
// goes by two environment variables and then, on Linux, by the device nodes. GlRendererOf fetches
// the string of a running OpenGL renderer, which NamesSoftwareRasteriser can classify. Names and
// settings are compared in lower case, and nothing is kept between calls.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool Truthy(const char* v) {
    // Unset and empty both count as off. Past this, only four words do, so "1" and "2" are true
    // while "OFF" is false.
    if (!v || !*v) return false;
    const std::string s = Lower(v);
    return s != "0" && s != "false" && s != "no" && s != "off";
}

}  // namespace

bool NamesSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

bool SoftwareGlForeseen(const std::function<const char*(const char*)>& getenv, const std::filesystem::path& devices) {
    if (Truthy(getenv("LIBGL_ALWAYS_SOFTWARE"))) return true;
    if (const char* g = getenv("GALLIUM_DRIVER"); g && NamesSoftwareRasteriser(g)) return true;
#ifdef __linux__
    std::error_code error;
    if (!std::filesystem::is_directory(devices, error)) return false;  // not a /dev to judge by
    const auto any = [&](const std::filesystem::path& dir, std::string_view prefix) {
        std::error_code e;
        for (std::filesystem::directory_iterator it(dir, e), end; !e && it != end; it.increment(e))
            if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    };
    // A missing dri directory ends the loop before it starts, so it counts as one without matches.
    // A lone nvidia0 is enough to make the result false.
    return !any(devices / "dri", "renderD") && !any(devices / "dri", "card") && !any(devices, "nvidia");
#else
    (void)devices;
    return false;
#endif
}

bool SoftwareGlForeseen() {
    return SoftwareGlForeseen([](const char* name) { return std::getenv(name); }, "/dev");
}

std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
    const std::string name = info.name;
    if (name != "opengl" && name != "opengles2") return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString answers for the context current on this thread, so the renderer's own must be
    // current here.
    if (!get || !SDL_GL_GetCurrentContext()) return "";
    const unsigned char* s = get(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine

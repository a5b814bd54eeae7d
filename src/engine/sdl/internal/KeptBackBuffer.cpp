// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/KeptBackBuffer.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The few GLX names needed, looked up through SDL's loaded OpenGL library: the game does
// not link OpenGL itself.
using GLXFBConfig = void*;
using QueryExtensionsString = const char* (*)(Display*, int);
using ChooseFBConfig = GLXFBConfig* (*)(Display*, int, const int*, int*);
using GetFBConfigAttrib = int (*)(Display*, GLXFBConfig, int, int*);
using GetCurrentDrawable = unsigned long (*)();
using QueryDrawable = void (*)(Display*, unsigned long, int, unsigned int*);
using FreeMemory = int (*)(void*);

// Ends an attribute list: GLX reads name and value pairs until it meets this 0.
constexpr int kNone = 0;
constexpr int kDoubleBuffer = 5, kRedSize = 8, kGreenSize = 9, kBlueSize = 10, kBufferSize = 2;
constexpr int kXVisualType = 0x22, kTrueColor = 0x8002;
constexpr int kDrawableType = 0x8010, kWindowBit = 1, kRenderType = 0x8011, kRgbaBit = 1;
constexpr int kXRenderable = 0x8012, kFBConfigId = 0x8013, kVisualId = 0x800B, kSampleBuffers = 100000;
constexpr int kSwapMethod = 0x8060, kSwapCopy = 0x8062;

// The looked-up functions together with the window's X display. Pointers stay null when the window
// is not an X11 one or a lookup fails, so Usable() must be true before anything is called through
// them.
struct Glx {
    QueryExtensionsString queryExtensions = nullptr;
    ChooseFBConfig choose = nullptr;
    GetFBConfigAttrib attrib = nullptr;
    GetCurrentDrawable currentDrawable = nullptr;
    QueryDrawable queryDrawable = nullptr;
    FreeMemory free = nullptr;
    Display* display = nullptr;

    explicit Glx(SDL_Window* window) {
        SDL_SysWMinfo wm;
        // SDL_GetWindowWMInfo reads the version the caller was built with from here, and fails if
        // it is not filled in.
        SDL_VERSION(&wm.version);
        if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
        queryExtensions = reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        choose = reinterpret_cast<ChooseFBConfig>(SDL_GL_GetProcAddress("glXChooseFBConfig"));
        attrib = reinterpret_cast<GetFBConfigAttrib>(SDL_GL_GetProcAddress("glXGetFBConfigAttrib"));
        currentDrawable = reinterpret_cast<GetCurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        queryDrawable = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
        // Xlib's XFree: SDL has loaded Xlib, the lookup finds it there.
        free = reinterpret_cast<FreeMemory>(SDL_LoadFunction(nullptr, "XFree"));
        display = wm.info.x11.display;
    }
    // `free` is left out of the check because Free() copes without it. The extension must be
    // listed, as kSwapMethod is an attribute GLX knows only through it.
    bool Usable() const {
        if (!display || !queryExtensions || !choose || !attrib || !currentDrawable || !queryDrawable) return false;
        const char* ext = queryExtensions(display, DefaultScreen(display));
        return ext && std::strstr(ext, "GLX_OML_swap_method") != nullptr;
    }
    void Free(void* p) const {
        if (p && free) free(p);
    }
};

}  // namespace

// Asks GLX for framebuffer configurations that swap by copying and hands SDL the visual of a
// suitable one through a hint. Every early return leaves the hint untouched and `chosen_` false,
// and the destructor undoes just the steps that were reached.
KeptBackBufferChoice::KeptBackBufferChoice(SDL_Window* window) {
    // Loaded now, kept until the renderer has loaded it too.
    if (SDL_GL_LoadLibrary(nullptr) != 0) return;
    loaded_ = true;
    const Glx glx(window);
    if (!glx.Usable()) return;
    const int screen = DefaultScreen(glx.display);
    const int want[] = {kXRenderable, 1,          kDrawableType, kWindowBit, kRenderType,    kRgbaBit,
                        kDoubleBuffer, 1,         kRedSize,      8,          kGreenSize,     8,
                        kBlueSize,    8,          kXVisualType,  kTrueColor, kSampleBuffers, 0,
                        kSwapMethod,  kSwapCopy,  kNone};
    int n = 0;
    GLXFBConfig* configs = glx.choose(glx.display, screen, want, &n);
    int visual = 0;
    // The first of the screen's own depth (the best match GLX sorts first).
    for (int i = 0; i < n && !visual; ++i) {
        int size = 0, id = 0, method = 0;
        glx.attrib(glx.display, configs[i], kBufferSize, &size);
        glx.attrib(glx.display, configs[i], kSwapMethod, &method);
        // The buffer size is the sum of the colour and alpha bits. On a screen of depth 24, a
        // configuration of 8 + 8 + 8 = 24 bits is taken, and one with 8 bits of alpha more (32) is
        // passed over. A `visual` other than 0 also ends the loop.
        if (size == DefaultDepth(glx.display, screen) && method == kSwapCopy &&
            glx.attrib(glx.display, configs[i], kVisualId, &id) == 0)
            visual = id;
    }
    glx.Free(configs);
    if (!visual) return;
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual).c_str());
    chosen_ = true;
}

// SDL counts the loads of the OpenGL library, so this gives back only the constructor's own load;
// a renderer made in the meantime keeps the library through its own.
KeptBackBufferChoice::~KeptBackBufferChoice() {
    if (chosen_) SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (loaded_) SDL_GL_UnloadLibrary();
}

// Goes from the current drawable to the id of its framebuffer configuration, finds that
// configuration again by the id and reads its swap method. It asks about what the window really
// got, whatever the hint requested. Where a step finds nothing, `method` stays 0 and the answer is
// false.
bool BackBufferKept(SDL_Window* window) {
    if (!SDL_GL_GetCurrentContext()) return false;
    const Glx glx(window);
    if (!glx.Usable()) return false;
    unsigned int id = 0;
    glx.queryDrawable(glx.display, glx.currentDrawable(), kFBConfigId, &id);
    const int which[] = {kFBConfigId, int(id), kNone};
    int n = 0;
    GLXFBConfig* configs = id ? glx.choose(glx.display, DefaultScreen(glx.display), which, &n) : nullptr;
    int method = 0;
    // An id belongs to one configuration, so any other count means that the lookup failed.
    if (n == 1) glx.attrib(glx.display, configs[0], kSwapMethod, &method);
    glx.Free(configs);
    return method == kSwapCopy;
}

#else

// Without SDL's X11 driver no visual is picked, and the back buffer counts as not kept.
KeptBackBufferChoice::KeptBackBufferChoice(SDL_Window*) {}
KeptBackBufferChoice::~KeptBackBufferChoice() = default;
bool BackBufferKept(SDL_Window*) { return false; }

#endif

}  // namespace engine

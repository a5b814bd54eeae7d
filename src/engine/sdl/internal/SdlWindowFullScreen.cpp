// SPDX-License-Identifier: MIT
// Full screen on a desktop: the window's own, as SDL gives it.
#include "engine/sdl/internal/SdlWindow.h"

namespace engine {

bool SdlWindow::FullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    if (window_ && on != FullScreen()) SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine

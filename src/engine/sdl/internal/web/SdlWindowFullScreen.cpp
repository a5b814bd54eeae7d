// SPDX-License-Identifier: MIT
// Full screen in a page is the browser's to give, and only just after the player pressed a
// key or touched the page (the settings' button does; the low settings of a weak device ask
// for it as the game starts, and are left as they are). The window always fills the page,
// so SDL's own full screen, which would stop it following the page's size, is never used:
// the page's document is made full screen instead, as its own button does.
#include <emscripten.h>

#include "engine/sdl/internal/SdlWindow.h"

namespace engine {

bool SdlWindow::FullScreen() const {
    return EM_ASM_INT({ return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0; }) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    if (!window_ || on == FullScreen()) return;
    // clang-format off
    EM_ASM({
        var root = document.documentElement;
        var call = $0 ? (root.requestFullscreen || root.webkitRequestFullscreen)
                      : (document.exitFullscreen || document.webkitExitFullscreen);
        if (!call) return;
        if ($0 && navigator.userActivation && !navigator.userActivation.isActive) return;
        try {
            var done = call.call($0 ? root : document, { navigationUI: "hide" });
            if (done && done.catch) done.catch(function() {});
        } catch (e) {}
    }, on ? 1 : 0);
    // clang-format on
}

}  // namespace engine

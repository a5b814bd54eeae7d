// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace engine {

// How the game window opens.
struct WindowOptions {
    std::string title = "Splatform";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    // An SDL render driver ("opengl", "opengles2", "software"); empty: SDL's choice.
    std::string renderer;
    // Not shown on the desktop (benchmarks and tests that only read pixels).
    bool hidden = false;
};

}  // namespace engine

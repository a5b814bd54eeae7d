// SPDX-License-Identifier: MIT
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// Holds the screen and quality settings shared by the game and the window backend. SetResolution
// records what the game wants and raises a flag that TakeModeRequest hands over once;
// SetWindowSize and SetFullScreenState bring the real values back, with the scale kept from
// SetResolution applied to each new window size.
const char* GraphicsInterfaceName(GraphicsInterface g) {
    switch (g) {
        case GraphicsInterface::Headless: return "Headless";
        case GraphicsInterface::Software: return "Software";
        case GraphicsInterface::OpenGL: return "OpenGL";
        case GraphicsInterface::OpenGLES2: return "OpenGLES2";
        case GraphicsInterface::OpenGLES3: return "OpenGLES3";
        case GraphicsInterface::Direct3D: return "Direct3D";
        case GraphicsInterface::Metal: return "Metal";
        case GraphicsInterface::Other: break;
    }
    return "Other";
}

std::string Resolution::ToString() const {
    return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
}

GraphicsDevice::GraphicsDevice() : EngineSystem(SystemPhase::Presentation) {}

GraphicsDevice& GraphicsDevice::Of(Engine& e) {
    if (auto* d = e.FindSystem<GraphicsDevice>()) return *d;
    throw std::logic_error("no GraphicsDevice was added to the engine (add one, headless or windowed)");
}

// Indices outside the list move to its nearest end: with four levels, 9 becomes 3 and -1 becomes
// 0.
void GraphicsDevice::SetQualityLevel(int index) {
    qualityLevel_ = std::clamp(index, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void GraphicsDevice::SetResolution(int width, int height, bool fullScreen) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    resolution_.width = width;
    resolution_.height = height;
    // The scale comes from the width alone and is capped at 1: asking for 640 in a 1280 window
    // gives 0.5.
    resolutionScale_ = windowWidth_ > 0 ? std::min(1.0f, float(width) / float(windowWidth_)) : 1.0f;
    // Stored directly, without the event, so a later report of the same state stays silent.
    fullScreen_ = fullScreen;
    modeRequested_ = true;
}

void GraphicsDevice::SetWindowSize(int width, int height, int refreshRate) {
    windowWidth_ = std::max(width, 1);
    windowHeight_ = std::max(height, 1);
    resolution_.refreshRate = refreshRate > 0 ? refreshRate : 60;
    if (resolutionScale_ >= 1) {
        resolution_.width = windowWidth_;
        resolution_.height = windowHeight_;
        return;
    }
    // At scale 0.5 a 1920 x 1080 window gives 960 x 540; the floor of 1 keeps a tiny window from
    // rounding to zero.
    resolution_.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth_) * resolutionScale_)));
    resolution_.height = std::max(1,
                                  static_cast<int>(std::lround(static_cast<float>(windowHeight_) * resolutionScale_)));
}

void GraphicsDevice::SetFullScreenState(bool on) {
    if (on == fullScreen_) return;
    // Set before the event so that listeners calling FullScreen see the new state.
    fullScreen_ = on;
    fullScreenChanged.Invoke(on);
}

bool GraphicsDevice::TakeModeRequest() {
    // Reading clears the flag, so several SetResolution calls in between count as one request
    // carrying the latest values.
    return std::exchange(modeRequested_, false);
}

}  // namespace engine

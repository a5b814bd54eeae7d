// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// Works out how much of the world fits on a screen, converts points both ways, and picks the
// camera to draw through. The other measures rest on HalfHeight: HalfWidth and PixelsPerUnit
// derive from it, and the point conversions use PixelsPerUnit together with the object's position.
float Camera::HalfHeight(Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return orthographicSize;
    // With minHalfWidth 5 on a 600 x 1200 screen, the height needed is 5 * 1200 / 600 = 10, which
    // beats an orthographicSize of 6.375; HalfWidth then gives exactly 5.
    return std::max(orthographicSize, minHalfWidth * screenSize.y / screenSize.x);
}

float Camera::HalfWidth(Vec2 screenSize) const {
    return screenSize.y > 0 ? HalfHeight(screenSize) * screenSize.x / screenSize.y : 0;
}

float Camera::PixelsPerUnit(Vec2 screenSize) const {
    const float h = HalfHeight(screenSize);
    return h > 0 ? screenSize.y / (2 * h) : 0;
}

float Camera::ViewAspect(Vec2 screenSize) const {
    return orthographicSize > 0 ? HalfWidth(screenSize) / orthographicSize : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Vec3 c = transform().Position();
    const float ppu = PixelsPerUnit(screenSize);
    // One scale serves both axes because the half-width follows the screen's aspect ratio.
    return {screenSize.x * 0.5f + (world.x - c.x) * ppu, screenSize.y * 0.5f + (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const {
    const Vec3 c = transform().Position();
    const float ppu = PixelsPerUnit(screenSize);
    // Without a usable scale the division below is impossible, so the camera's own position is
    // returned.
    if (ppu <= 0) return c;
    return {c.x + (screen.x - screenSize.x * 0.5f) / ppu, c.y + (screen.y - screenSize.y * 0.5f) / ppu, c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, GraphicsDevice::Of(GetEngine()).ScreenSize());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ScreenToWorldPoint(screen, GraphicsDevice::Of(GetEngine()).ScreenSize());
}

Ref<Camera> Camera::Main(const Engine& e) { return Main(e.AllRootObjects()); }

Ref<Camera> Camera::Main(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    Ref<Camera> first;
    for (const auto& root : roots) {
        if (!root->ActiveInHierarchy()) continue;
        for (const Ref<Camera>& c : root->GetComponentsInChildren<Camera>()) {
            if (!c->enabled) continue;
            if (c->Object().CompareTag("MainCamera")) return c;
            // Only a fallback: the search goes on, since a later root may hold a tagged camera.
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

class Engine;
class SceneObject;

// An orthographic camera looking down the z axis at its object's x and y. It shows
// `orthographicSize` world units above and below its centre and lets the width follow the
// screen's aspect ratio, but never less than `minHalfWidth` units either side of the centre:
// on a window narrower than that the view grows in height instead, so a playing area of a
// known width is never cut off (the scenery is drawn to reach beyond it). Rotation and scale
// of its object are not used. It also carries the post-processing profile laid over its picture, which the game
// may swap at run time (a weak device gets a cheaper one).
//
// Screen points are in pixels with the origin at the bottom left, as pointer events give
// them; `screenSize` is the drawing size (GraphicsDevice::ScreenSize).
class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 6.375f;

    float orthographicSize = kDefaultOrthographicSize;
    float minHalfWidth = 0;  // 0: the height alone decides
    Color backgroundColor{0.557f, 0.792f, 0.902f, 1};  // the sky
    PostProcessProfileRef postProcessProfile;           // none: no post-processing

    // The world units shown above and below the centre, and either side of it.
    float HalfHeight(Vec2 screenSize) const;
    float HalfWidth(Vec2 screenSize) const;
    float PixelsPerUnit(Vec2 screenSize) const;
    // The screen's width over its height as the scenery must see it: the view's half-width
    // over `orthographicSize`. The plain aspect ratio, or more on a window too narrow for
    // `minHalfWidth`, so that things placed at mult x aspect stay at the view's edges.
    float ViewAspect(Vec2 screenSize) const;
    Vec2 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    // The point on the camera's plane (its own z) under the screen point.
    Vec3 ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const;
    // The same, with the current engine's screen size.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    // The camera the game is drawn through: the first active and enabled camera tagged
    // "MainCamera", else the first active and enabled one, in root order, depth first.
    // An empty Ref when the scene has none.
    static Ref<Camera> Main(const Engine& e);
    // The same among these roots (a scene built but not yet shown).
    static Ref<Camera> Main(const std::vector<std::shared_ptr<SceneObject>>& roots);
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Engine;
class Registry;
}  // namespace engine

namespace game {

// The screen's width over its height as the scenery sees it: the main camera's view aspect
// (which never goes below what its minimum width needs), else the plain screen's.
float SceneryAspect(engine::Engine& engine);

// One layer of the background: an object that the Parallax controller shifts sideways.
// A plain record held in the controller's list, not a component.
struct ParallaxObject {
    static constexpr float kWanderReach = 0.02f;  // this close to the target, a wandering layer draws a new one

    engine::Ref<engine::SceneObject> objTransform;
    float speed = 1;  // how fast the layer closes on its target, per second
    float minX = 0;   // maxX - minX: how far the layer travels while the player crosses the view
    float maxX = 0;
    bool inverse = false;     // shifts the other way
    bool randomMove = false;  // wanders by itself once it has reached its target
    engine::Vec3 newPos;      // the target

    float Range() const { return maxX - minX; }
    void Init();
    // deltaX: the player's movement as a fraction of the view's width, negated.
    void CalcPosition(float deltaX);
    void Move(engine::Engine& engine);
};

// Shifts the background layers against the player's walk, near ones more than far ones, so
// the scenery gains depth; with no player the layers only finish their moves and wander.
class Parallax : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr float kMinPlayerStep = 0.02f;

    std::vector<ParallaxObject> parObjects;
    float mult = 6.375f;  // world units per unit of aspect ratio
    float borderX = 0;    // the view's half-width, as the window's shape is at each frame
    float lastPlayerX = 0;

    void Awake() override;
    void LateUpdate() override;

private:
    void MoveAll();
};

// Stands at a side edge of the view, whatever the window's shape: x = mult x aspect, from
// the world's centre line (a negative mult: the left edge). It follows a resize in the
// frame the window reports it, before that frame is drawn.
class Border : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    float mult = 6.375f;

    void Start() override;
    void LateUpdate() override;

private:
    void Place();
};

}  // namespace game

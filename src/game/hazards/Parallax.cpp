// SPDX-License-Identifier: MIT
#include "game/hazards/Parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "game/flow/GameSettings.h"
#include "game/flow/PlayerControls.h"
#include "game/hazards/ParallaxCodec.h"

namespace game {

namespace {
// Moves background layers by easing each towards its own target, and keeps borders at the view's
// edge. Parallax turns the player's walk into a fraction of the view's width, CalcPosition shifts
// each target by it, and Move closes part of the gap. Both components read SceneryAspect every
// frame, so they agree on the window's shape.
float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

float SceneryAspect(engine::Engine& engine) {
    const engine::Vec2 screen = engine::GraphicsDevice::Of(engine).ScreenSize();
    if (const engine::Ref<engine::Camera> cam = engine::Camera::Main(engine)) return cam->ViewAspect(screen);
    // A height of 0 gives 0 instead of a division by zero.
    return screen.y > 0 ? screen.x / screen.y : 0;
}

// The target starts at the layer's own place, so nothing moves until the target does.
void ParallaxObject::Init() { newPos = objTransform->transform.Position(); }

// With a range of 2 and deltaX of -0.1 the target moves by -0.2, or by 0.2 when inverse.
void ParallaxObject::CalcPosition(float deltaX) { newPos.x += (inverse ? -1 : 1) * Range() * deltaX; }

void ParallaxObject::Move(engine::Engine& engine) {
    engine::Transform& t = objTransform->transform;
    const engine::Vec3 at = t.Position();
    if (randomMove && Distance(at, newPos) <= kWanderReach) {
        // At most a fifth of the range either way: a range of 2 moves the target by up to 0.4.
        const float r = engine.GetRandom().Range(-0.2f, 0.2f);
        newPos.x += (inverse ? -1 : 1) * r * Range();
    }
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float k = std::min(speed * engine.GetTime().deltaTime, 1.0f);
    t.SetPosition(at + (newPos - at) * k);
}

void Parallax::Awake() {
    borderX = mult * SceneryAspect(GetEngine());
    for (ParallaxObject& layer : parObjects) layer.Init();
}

void Parallax::MoveAll() {
    for (ParallaxObject& layer : parObjects) layer.Move(GetEngine());
}

void Parallax::LateUpdate() {
    // The window may have changed shape since the last frame.
    borderX = mult * SceneryAspect(GetEngine());
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    // Reduced motion: the scenery stands still, and the walk meanwhile is not made up later.
    if (GameSettings::ReducedMotion()) {
        // Keeps up with the player, or the scenery would jump by the whole distance walked when
        // the setting is turned off.
        if (player) lastPlayerX = player->transform().Position().x;
        return;
    }
    if (!player) return MoveAll();
    const float x = player->transform().Position().x;
    // lastPlayerX is left as it was, so small steps add up: two of 0.015 pass the limit together
    // on the second frame.
    if (std::abs(lastPlayerX - x) < kMinPlayerStep) return MoveAll();
    // Walking right gives a negative fraction: 2 units with borderX 10 make -0.1.
    const float d = (lastPlayerX - x) / (2 * borderX);
    for (ParallaxObject& layer : parObjects) {
        // The target shifts before the move, so the layer answers the walk in the same frame.
        layer.CalcPosition(d);
        layer.Move(GetEngine());
    }
    lastPlayerX = x;
}

void Border::Start() { Place(); }

void Border::LateUpdate() { Place(); }

void Border::Place() {
    const engine::Vec3 at = transform().Position();
    // At aspect 2 a mult of -6.375 gives x = -12.75. The height is kept and z becomes 0.
    const engine::Vec3 edge{mult * SceneryAspect(GetEngine()), at.y, 0};
    // Set only when it moves: a transform set anew counts as a change to whoever watches it.
    if (!(edge == at)) transform().SetPosition(edge);
}

void Parallax::Register(engine::Registry& registry) {
    registry.Add<Parallax>("Parallax").Field("parObjects", &Parallax::parObjects);
}

void Border::Register(engine::Registry& registry) { registry.Add<Border>("Border").Field("mult", &Border::mult); }

}  // namespace game

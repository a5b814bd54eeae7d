// SPDX-License-Identifier: MIT
#include "game/flow/JumpGauge.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/PlayerControls.h"

namespace game {

namespace {
// Feet this close over the ground stand on it: the physics keeps a resting body a hair above.
constexpr float kStandingGap = 0.05f;
// Room left between the mark and the view's top edge, in units.
constexpr float kEdgeMargin = 0.1f;
}  // namespace

float JumpGauge::RiseOf(float force, float gravity) {
    if (force <= 0 || gravity <= 0) return 0;
    const float dt = engine::Time::fixedDeltaTime;
    return std::max(0.0f, force * force / (2 * gravity) - force * dt / 2);
}

void JumpGauge::Start() {
    // The shift uses only the low five bits of the layer number, as the character's own ground test.
    const int playerLayer = GetEngine().GetLayers().NameToLayer("Player");
    groundMask = ~(1u << (static_cast<unsigned>(playerLayer) & 31u));
}

std::optional<float> JumpGauge::GroundUnder(engine::Vec2 middle, float width, float feet) const {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetEngine());
    std::optional<float> ground;
    // Under both edges and the middle: the box comes down on whatever is highest under it.
    // Just inside the edges, so a wall beside the character is not taken for ground.
    const float half = width * 0.45f;
    for (float dx : {-half, 0.0f, half}) {
        const engine::RaycastHit hit = physics.Raycast(middle + engine::Vec2{dx, 0}, {0, -1},
                                                       engine::PhysicsWorld::kUnlimited, groundMask);
        if (!hit || hit.point.y > feet + kStandingGap) continue;
        if (!ground || hit.point.y > *ground) ground = hit.point.y;
    }
    return ground;
}

std::optional<float> JumpGauge::ViewTop(float markHalfHeight) const {
    engine::Engine& engine = GetEngine();
    const engine::Ref<engine::Camera> camera = engine::Camera::Main(engine);
    const engine::GraphicsDevice* device = engine.FindSystem<engine::GraphicsDevice>();
    if (!camera || !device) return std::nullopt;
    const float top = camera->Object().transform.Position().y + camera->HalfHeight(device->ScreenSize());
    return top - markHalfHeight - kEdgeMargin;
}

void JumpGauge::LateUpdate() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Body2D> body;
    if (player) {
        box = player->GetComponent<engine::BoxCollider2D>();
        body = player->GetComponent<engine::Body2D>();
    }
    if (!mark || !player || player->killed || !box || !body) {
        Show(false);
        return;
    }
    const engine::Engine& engine = GetEngine();
    const float force = player->jumpForce;
    if (seen && force != lastForce) pulsedAt = engine.GetTime().time;
    lastForce = force;
    seen = true;

    // The feet and the head, from the collider as it is scaled now.
    const engine::Transform& t = player->transform();
    const engine::Vec3 scale = t.LossyScale();
    const float height = box->size.y * scale.y;
    const engine::Vec3 pivot = t.Position();
    const float feet = pivot.y + box->offset.y * scale.y - height / 2;
    const float gravity = -engine::PhysicsWorld::Of(GetEngine()).Gravity().y * body->gravityScale;
    const float rise = RiseOf(force, gravity);

    // Standing, the next jump leaves from the feet; in the air, from where they come down.
    const engine::Vec2 middle{pivot.x + box->offset.x * scale.x, feet + height / 2};
    const std::optional<float> ground = GroundUnder(middle, box->size.x * scale.x, feet);
    if (!ground) {
        Show(false);
        return;
    }
    const float from = feet - *ground <= kStandingGap ? feet : *ground;
    float reach = from + rise;
    bool above = false;
    if (const std::optional<float> top = ViewTop(MarkHalfHeight()); top && reach > *top) {
        reach = *top;
        above = true;
    }

    Show(true, above);
    for (const engine::Ref<engine::SceneObject>* o : {&mark, &markAbove})
        if (*o) (*o)->transform.SetPosition({pivot.x, reach, (*o)->transform.Position().z});
    if (rod) {
        const float head = feet + height;
        const float length = reach - head;
        rod->SetActive(length > 0);
        if (length > 0) {
            rod->transform.SetPosition({pivot.x, head + length / 2, rod->transform.Position().z});
            const engine::Vec3 s = rod->transform.LocalScale();
            rod->transform.SetLocalScale({s.x, length, s.z});
        }
    }
    Pulse(static_cast<float>(engine.GetTime().time - pulsedAt));
}

float JumpGauge::MarkHalfHeight() const {
    const engine::Ref<engine::SpriteRenderer> sprite = mark->GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->sprite) return 0;
    return sprite->sprite->SizeInUnits().y * mark->transform.LossyScale().y / 2;
}

void JumpGauge::Show(bool shown, bool above) {
    // Without an arrow of its own, the mark itself stands at the edge.
    const bool markShown = shown && (!above || !markAbove);
    if (mark && mark->ActiveSelf() != markShown) mark->SetActive(markShown);
    if (markAbove && markAbove->ActiveSelf() != (shown && above)) markAbove->SetActive(shown && above);
    if (rod && !shown && rod->ActiveSelf()) rod->SetActive(false);
}

void JumpGauge::Pulse(float t) {
    // From pulseScale back to 1, quickly at first.
    const float left = pulseFor > 0 ? std::clamp(1 - t / pulseFor, 0.0f, 1.0f) : 0.0f;
    const float s = 1 + (pulseScale - 1) * left * left;
    for (const engine::Ref<engine::SceneObject>* o : {&mark, &markAbove, &sign}) {
        if (!*o) continue;
        const engine::Vec3 was = (*o)->transform.LocalScale();
        if (was.x != s || was.y != s) (*o)->transform.SetLocalScale({s, s, was.z});
    }
}

void JumpGauge::Register(engine::Registry& registry) {
    registry.Add<JumpGauge>("JumpGauge")
        .Field("mark", &JumpGauge::mark, engine::Required)
        .Field("rod", &JumpGauge::rod)
        .Field("sign", &JumpGauge::sign)
        .Field("markAbove", &JumpGauge::markAbove)
        .Field("pulseFor", &JumpGauge::pulseFor)
        .Field("pulseScale", &JumpGauge::pulseScale);
}

}  // namespace game

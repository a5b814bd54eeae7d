// SPDX-License-Identifier: MIT
#include "game/hazards/Boater.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "game/hazards/Turn.h"

namespace game {

namespace {
// Closer than this to its target, the object picks the next one.
constexpr float kArrived = 0.02f;
// The drift closes this share of the distance per second and unit of speed.
constexpr float kDriftRate = 0.3f;
}  // namespace

void Boater::Awake() { newPos = transform().LocalPosition(); }

void Boater::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    Rock(dt);
    Drift(dt);
}

void Boater::Rock(float dt) {
    const float turn = speed * dt;
    // At a limit the direction flips and the object holds still for this frame.
    if (increase) {
        if (angle < maxValue) {
            angle += turn;
            TurnAboutZ(transform(), turn);
        } else {
            increase = false;
        }
    } else {
        if (angle > minValue) {
            angle -= turn;
            TurnAboutZ(transform(), -turn);
        } else {
            increase = true;
        }
    }
}

void Boater::Drift(float dt) {
    const engine::Vec3 from = transform().LocalPosition();
    const float t = std::clamp(speed * dt * kDriftRate, 0.0f, 1.0f);
    const engine::Vec3 to = from + (newPos - from) * t;
    transform().SetLocalPosition(to);
    const engine::Vec3 d = newPos - to;
    if (std::hypot(d.x, d.y, d.z) < kArrived) {
        engine::Random& random = GetEngine().GetRandom();
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        newPos = {x, y, to.z};
    }
}

void Boater::Register(engine::Registry& registry) {
    registry.Add<Boater>("Boater")
        .Field("minValue", &Boater::minValue)
        .Field("maxValue", &Boater::maxValue)
        .Field("speed", &Boater::speed);
}

}  // namespace game

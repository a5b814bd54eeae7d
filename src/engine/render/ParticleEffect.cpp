// SPDX-License-Identifier: MIT
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Moves, ages and emits an effect's particles, and works out their colour and size from their age.
// Awake seeds the generator, then Update feeds each frame's time to Simulate, which drops expired
// particles before it adds new ones, so freed places can be refilled in the same step and
// newcomers start at age 0.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ParticleEffect::Awake() {
    random_.seed(static_cast<std::uint32_t>(GetEngine().GetRandom().Range(0, std::numeric_limits<int>::max())));
}

void ParticleEffect::Update() { Simulate(GetEngine().GetTime().deltaTime); }

void ParticleEffect::Clear() {
    particles_.clear();
    emitDebt_ = 0;
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });

    if (!emitting || rate <= 0 || lifetime <= 0) {
        emitDebt_ = 0;
        return;
    }
    // The fraction of a particle still owed carries over: from zero, at rate 10 and dt 0.25, the
    // debt is 2.5, so two are due now and 0.5 remains.
    emitDebt_ += double(rate) * dt;
    const Vec2 origin = transform().Position().xy();
    while (emitDebt_ >= 1) {
        // Paid even when the effect is full, so no backlog bursts out once places free up.
        emitDebt_ -= 1;
        if (static_cast<int>(particles_.size()) < maxParticles) Emit(origin);
    }
}

void ParticleEffect::Emit(Vec2 origin) {
    const float angle = (direction + (Random01() - 0.5f) * spread) * kDegToRad;
    Particle p;
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    particles_.push_back(p);
}

// Keeps the top 24 of 32 random bits, which a float holds exactly, so the result is at least 0 and
// stays below 1.
float ParticleEffect::Random01() {
    // By hand rather than a std distribution, whose results differ between standard libraries.
    return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

Color ParticleEffect::ColorAt(const Particle& p) const {
    const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
}

float ParticleEffect::SizeAt(const Particle& p) const {
    const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return Lerp(startSize, endSize, t);
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A small particle effect: while emitting, `rate` particles a second leave the object's
// position at `speed` in a cone of `spread` degrees around `direction`, fall with
// `gravity`, shrink from `startSize` to `endSize` and fade from `startColor` to `endColor`
// over their `lifetime`. Particles live in the world: they stay where they were emitted
// when the object moves. Stop() ends the emission and lets the live ones finish; an
// inactive object or a disabled effect neither moves nor draws its particles.
//
// The simulation needs no window and is deterministic: each effect draws from its own
// generator, seeded once from the engine's random numbers when it is created.
class ParticleEffect final : public Component {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };

    bool emitting = true;          // the switch
    float rate = 10;               // particles per second
    float lifetime = 1;            // seconds
    float speed = 1;               // world units per second
    float direction = 90;          // degrees, 0 = right, 90 = up
    float spread = 30;             // degrees, the whole cone
    float gravity = 0;             // world units per second squared, downwards
    float startSize = 0.15f;       // world units
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    int maxParticles = 200;
    int sortingOrder = 0;
    SpriteRef sprite;              // none: a soft round dot

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    bool IsEmitting() const { return emitting; }
    void Clear();

    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's colour and size at its age.
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // Advances the simulation by dt seconds (the frame step does it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;

private:
    void Emit(Vec2 origin);
    float Random01();

    std::vector<Particle> particles_;
    double emitDebt_ = 0;
    std::mt19937 random_{1};
};

}  // namespace engine

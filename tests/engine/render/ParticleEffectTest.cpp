// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/setup/DefaultServices.h"

namespace {

using engine::ParticleEffect;

class ParticleEffectTest : public ::testing::Test {
protected:
    // 50 frames a second, so each step is 0.02 s.
    static constexpr float kFrame = 1.0f / 50;

    // Rate 20 and lifetime 0.5 s settle at about 10 live particles. The engine is a parameter so
    // that the seed test can pass one of its own.
    engine::Ref<ParticleEffect> AddEffect(engine::Engine& on) {
        auto obj = on.CreateObject("dust");
        obj->transform.SetPosition({2, 3, 0});
        auto p = obj->AddComponent<ParticleEffect>();
        p->rate = 20;
        p->lifetime = 0.5f;
        p->speed = 2;
        return p;
    }
    void Seconds(engine::Engine& on, float s) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
        // float quotient falls just under it. 0.2 s gives 10 frames.
        for (int i = 0; i < int(s / kFrame + 0.5f); ++i) on.RunFrame(kFrame);
    }
    engine::Engine e{engine::DefaultServices(".")};
};

TEST_F(ParticleEffectTest, EmitsAtItsRateWhileOnAndLetsTheLiveOnesFinishWhenOff) {
    auto p = AddEffect(e);
    Seconds(e, 0.25f);
    // 0.25 s is shorter than a lifetime, so nothing has died yet and about 5 are alive. The
    // tolerance of 1 allows for where a birth falls between frames.
    EXPECT_NEAR(double(p->Particles().size()), 20 * 0.25, 1);
    Seconds(e, 1);
    EXPECT_NEAR(double(p->Particles().size()), 20 * 0.5, 1) << "a steady state: rate x lifetime";

    p->Stop();
    EXPECT_FALSE(p->IsEmitting());
    Seconds(e, 0.2f);
    EXPECT_GT(p->Particles().size(), 0u) << "switching off does not wipe what is in the air";
    // With the 0.2 s before, 0.6 s have passed since Stop, longer than the 0.5 s that even the
    // youngest particle lives.
    Seconds(e, 0.4f);
    EXPECT_EQ(p->Particles().size(), 0u);

    p->Play();
    Seconds(e, 0.1f);
    EXPECT_GT(p->Particles().size(), 0u);
}

TEST_F(ParticleEffectTest, ParticlesStartAtTheObjectAndFadeOverTheirLife) {
    auto p = AddEffect(e);
    p->spread = 0;
    p->startColor = {1, 0, 0, 1};
    p->endColor = {0, 0, 1, 0};
    // At 20 a second one particle is due every 0.05 s. It is expected exactly at the object's
    // position, so the step that creates it must not move it as well.
    p->Simulate(0.05f);  // one particle, just born
    ASSERT_EQ(p->Particles().size(), 1u);
    const auto& born = p->Particles()[0];
    EXPECT_EQ(born.position, (engine::Vec2{2, 3}));
    EXPECT_NEAR(born.velocity.y, 2, 1e-5) << "straight up at `speed`";
    EXPECT_EQ(p->ColorAt(born), (engine::Color{1, 0, 0, 1}));

    // Emission is off for the next step, which would otherwise add about five more particles.
    p->Stop();
    p->Simulate(0.25f);  // half its life
    const auto& mid = p->Particles()[0];
    // From y = 3 at speed 2 for 0.25 s: 3.5. Colour and size are halfway between their start and
    // end values.
    EXPECT_NEAR(mid.position.y, 3 + 2 * 0.25f, 1e-5);
    const engine::Color c = p->ColorAt(mid);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.b, 0.5f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    EXPECT_NEAR(p->SizeAt(mid), (p->startSize + p->endSize) / 2, 1e-5);
}

TEST_F(ParticleEffectTest, AnInactiveObjectOrADisabledEffectStandsStill) {
    auto p = AddEffect(e);
    Seconds(e, 0.2f);
    // `auto` makes a copy, so the later checks compare with the ages at this moment.
    const auto before = p->Particles();
    p->Object().SetActive(false);
    // One second is two lifetimes: had the effect kept running, every particle in the copy would
    // be gone.
    Seconds(e, 1);
    ASSERT_EQ(p->Particles().size(), before.size());
    EXPECT_EQ(p->Particles()[0].age, before[0].age);
    p->Object().SetActive(true);
    p->enabled = false;
    Seconds(e, 1);
    EXPECT_EQ(p->Particles()[0].age, before[0].age);
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
    // Each run has its own engine and random state, so nothing carries over from one seed to the
    // next.
    auto run = [&](std::uint64_t seed) {
        engine::Engine other{engine::DefaultServices(".")};
        other.GetRandom().Seed(seed);
        auto p = AddEffect(other);
        // A wide spread makes the random directions show in x. With a spread of 0 particles go
        // straight up, and x would be the same for any seed.
        p->spread = 120;
        Seconds(other, 0.3f);
        std::vector<float> xs;
        for (const auto& q : p->Particles()) xs.push_back(q.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleEffectTest, NeverHoldsMoreThanItsMaximum) {
    auto p = AddEffect(e);
    p->rate = 1000;
    p->lifetime = 5;
    p->maxParticles = 30;
    // At 1000 a second with a life of 5 s nothing dies in this time, so only the maximum can hold
    // the count at exactly 30.
    Seconds(e, 1);
    EXPECT_EQ(p->Particles().size(), 30u);
}

}  // namespace
